set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra)

# The release builds leave out the tests, the benchmarks and the tools that only they need.
option(QUENLOV_TESTS "Build the tests, the benchmarks and the developers' tools" ON)

set(QUENLOV_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize= (empty: none)")
if(QUENLOV_SANITIZE)
  add_compile_options(-fsanitize=${QUENLOV_SANITIZE} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QUENLOV_SANITIZE})
endif()

# The fuzz targets (clang only): every library gets libFuzzer's coverage instrumentation, and
# fuzz/ adds the targets, linked with libFuzzer's own main.
option(QUENLOV_FUZZ "Build the libFuzzer targets under fuzz/ (clang)" OFF)
if(QUENLOV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Debian's hardening for the Linux programs: fortified C library calls, a strong stack
# protector, position-independent executables, and relocations made read-only once bound at
# start. The sanitizer and fuzz builds go without it: they instrument the same calls themselves.
if(NOT WIN32 AND NOT QUENLOV_SANITIZE AND NOT QUENLOV_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Fortification works on optimised code only.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro,-z,now)
endif()

# The Linux programs' manual pages: quenlov-cli's and quenlov-sim's made by help2man from their
# --help, the window program's written by hand (packaging/linux/quenlov.1.in).
include(CMakeDependentOption)
cmake_dependent_option(QUENLOV_MAN_PAGES "Make the manual pages of the Linux programs (help2man)"
                       ON "NOT WIN32" OFF)

if(WIN32)
  # One self-contained .exe: no MinGW runtime DLLs beside it.
  add_link_options(-static)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# The backends the programs are built on, by name: an OS backend under the portable core
# (src/os/NAME) and a window toolkit over it (src/ui/NAME). Each system names its own here;
# another system is its folders and two lines more.
set(quenlov_os_backend_Linux posix)
set(quenlov_ui_backend_Linux fltk)
set(quenlov_os_backend_Windows win32)
set(quenlov_ui_backend_Windows win32)
set(QUENLOV_OS_BACKEND "${quenlov_os_backend_${CMAKE_SYSTEM_NAME}}"
    CACHE STRING "The OS backend: a folder of src/os")
set(QUENLOV_UI_BACKEND "${quenlov_ui_backend_${CMAKE_SYSTEM_NAME}}"
    CACHE STRING "The window toolkit: a folder of src/ui")
foreach(kind os ui)
  string(TOUPPER ${kind} upper)
  if(NOT QUENLOV_${upper}_BACKEND OR
     NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${kind}/${QUENLOV_${upper}_BACKEND}/CMakeLists.txt)
    message(FATAL_ERROR "No ${kind} backend for ${CMAKE_SYSTEM_NAME}: set QUENLOV_${upper}_BACKEND "
                        "to a folder of src/${kind}")
  endif()
endforeach()

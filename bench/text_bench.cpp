// Throughput of the text core on megabyte inputs, each beside memcpy of the same bytes. (The
// Linux code-page layer needs no time to get ready: its tables are compiled in.)
#include <benchmark/benchmark.h>

#include <cstring>

#include "http/cookies.h"
#include "text/base64.h"
#include "text/encoding.h"
#include "text/replace_pairs.h"

namespace {

// An address-like GBK text: ASCII with a Chinese character and an escaped slash now and then.
Text GbkInput(size_t size) {
    static const char kPiece[] = "http:\\/\\/example.com\\/path?q=\xD6\xD0\xCE\xC4&x=1 ";
    Text text;
    // The last append can overshoot size by up to one piece, hence the extra room.
    text.reserve(size + sizeof kPiece);
    while (text.size() < size) text += kPiece;
    text.resize(size);
    // Cutting at size can split a double-byte character; the last byte is replaced so the text
    // never ends in a byte of 0x80 or above.
    if (static_cast<unsigned char>(text.back()) >= 0x80) text.back() = 'x';
    return text;
}

Bytes Utf8Input(size_t size) {
    Bytes utf8 = TextToUtf8(GbkInput(size));
    // Its UTF-8 form is longer than the GBK text, so it is trimmed back to size; the cut may fall
    // inside a multi-byte sequence.
    utf8.resize(size);
    return utf8;
}

void Report(benchmark::State& state, size_t bytes) {
    // Each iteration counts the input's size, so 1000 iterations over 1 MiB report 1,048,576,000
    // bytes, the same measure memcpy gets.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Memcpy(benchmark::State& state) {
    Text in = GbkInput(state.range(0));
    Text out(in.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&out[0], in.data(), in.size());
        // These two calls keep the copy from being optimised away as unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, in.size());
}

void BM_UrlEncode(benchmark::State& state) {
    Text in = GbkInput(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(UrlEncode(in, true, true));
    Report(state, in.size());
}

void BM_Base64Encode(benchmark::State& state) {
    Text in = GbkInput(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Base64Encode(in));
    Report(state, in.size());
}

void BM_Utf8ToText(benchmark::State& state) {
    Bytes in = Utf8Input(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Utf8ToText(in));
    Report(state, in.size());
}

void BM_TextToUtf8(benchmark::State& state) {
    Text in = GbkInput(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(TextToUtf8(in));
    Report(state, in.size());
}

void BM_ReplacePairs(benchmark::State& state) {
    Text in = GbkInput(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ReplacePairs(in, "\\/", "/"));
    Report(state, in.size());
}

void BM_MergeCookies(benchmark::State& state) {
    Text cookies;
    // Adds "nameN=valueN; " pairs until the text reaches the requested size.
    for (int i = 0; cookies.size() < static_cast<size_t>(state.range(0)); i++) {
        cookies += "name" + std::to_string(i) + "=value" + std::to_string(i) + "; ";
    }
    for (auto _ : state) {
        // Both copies are made inside the loop, so every call starts from the same strings, and
        // the copying is part of the timed work.
        Text old = cookies, fresh = cookies;
        benchmark::DoNotOptimize(MergeCookies(old, fresh));
    }
    Report(state, cookies.size());
}

constexpr int kMegabyte = 1 << 20;

}  // namespace

BENCHMARK(BM_Memcpy)->Arg(kMegabyte);
// The 10 MiB runs show whether throughput holds as the input grows.
BENCHMARK(BM_UrlEncode)->Arg(kMegabyte)->Arg(10 * kMegabyte);
BENCHMARK(BM_Base64Encode)->Arg(kMegabyte);
BENCHMARK(BM_Utf8ToText)->Arg(kMegabyte);
BENCHMARK(BM_TextToUtf8)->Arg(kMegabyte);
BENCHMARK(BM_ReplacePairs)->Arg(kMegabyte)->Arg(10 * kMegabyte);
BENCHMARK(BM_MergeCookies)->Arg(kMegabyte)->Arg(10 * kMegabyte);

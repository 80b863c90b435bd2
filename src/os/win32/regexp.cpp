// The real "VBScript.RegExp" object, reached by late-bound IDispatch calls by name. ole32 and
// oleaut32 are looked up by name on first use (system_functions.h), not linked.
#include "platform/regexp.h"

#include "os/win32/system_functions.h"

namespace platform {

// Owns one COM reference, and each RegExpRef this file returns wraps one: a pattern, a match
// collection, a match or a group collection. The reference is released once, when the last
// shared_ptr goes away. Copying is deleted so that the single Release in the destructor cannot run
// twice.
struct RegExpObject {
    explicit RegExpObject(IDispatch* object) : dispatch(object) {}
    ~RegExpObject() { dispatch->Release(); }
    RegExpObject(const RegExpObject&) = delete;
    RegExpObject& operator=(const RegExpObject&) = delete;

    // Never null: both places that construct this, ObjectOf and NewPatternObject, reject a null
    // pointer first.
    IDispatch* dispatch;
};

namespace {

// The two interface ids the calls need, spelled out so that no COM library is linked.
const IID kNoInterface = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID kDispatchInterface = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Null when a library or one of its functions is missing.
const SystemFunctions* Api() {
    const SystemFunctions& table = System();
    // Both libraries must be loaded. Each public function tests this before it makes any call
    // through the table, so the helpers below can dereference Api() without checking.
    return table.ole32 && table.oleaut32 ? &table : nullptr;
}

// A VARIANT that clears itself.
class Variant {
  public:
    // VariantInit marks the value VT_EMPTY, so clearing a variant that was never filled does
    // nothing. Clearing a filled one frees the BSTR or releases the object that a call stored in
    // it.
    Variant() { Api()->VariantInit(&value_); }
    ~Variant() { Api()->VariantClear(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    VARIANT* get() { return &value_; }
    const VARIANT* get() const { return &value_; }

  private:
    VARIANT value_;
};

bool SetText(Variant& v, const WideText& text) {
    // The explicit length keeps the whole text, including any embedded nulls; if allocation fails,
    // the variant stays VT_EMPTY.
    BSTR s = Api()->SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                                      static_cast<UINT>(text.size()));
    if (!s) return false;
    V_VT(v.get()) = VT_BSTR;
    V_BSTR(v.get()) = s;
    return true;
}

void SetInt(Variant& v, int value) {
    V_VT(v.get()) = VT_I4;
    V_I4(v.get()) = value;
}

void SetBool(Variant& v, bool value) {
    V_VT(v.get()) = VT_BOOL;
    V_BOOL(v.get()) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// VariantChangeType reads its source only; the headers declare it without const.
HRESULT ChangeType(Variant& to, const Variant& from, VARTYPE type) {
    return Api()->VariantChangeType(to.get(), const_cast<VARIANT*>(from.get()), 0, type);
}

// An empty variant (an unmatched group) gives empty text, as does anything that is no text.
WideText TextOf(const Variant& v) {
    // The conversion writes into a separate variant, so v is untouched; for example, a VT_I4
    // holding 42 becomes the text "42".
    Variant text;
    if (FAILED(ChangeType(text, v, VT_BSTR))) return WideText();
    BSTR s = V_BSTR(text.get());
    // A null BSTR is the COM spelling of an empty string.
    if (!s) return WideText();
    return WideText(reinterpret_cast<const char16_t*>(s), Api()->SysStringLen(s));
}

bool IntOf(const Variant& v, int* out) {
    Variant number;
    // A VT_BOOL true converts to -1, which is why GetOption tests for nonzero rather than for 1.
    if (FAILED(ChangeType(number, v, VT_I4))) return false;
    *out = V_I4(number.get());
    return true;
}

RegExpRef ObjectOf(const Variant& v) {
    if (V_VT(v.get()) != VT_DISPATCH || !V_DISPATCH(v.get())) return RegExpRef();
    IDispatch* object = V_DISPATCH(v.get());
    // The source variant's destructor will release its own reference, so a new one is taken for
    // the RegExpObject to own.
    object->AddRef();
    return std::make_shared<RegExpObject>(object);
}

// One late-bound call of the member `name`; `args` in the order of the member's parameters.
bool Call(const RegExpRef& object, const wchar_t* name, WORD kind, Variant* const* args,
          UINT argCount, Variant* result) {
    if (!Api() || !object) return false;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    DISPID member = 0;
    // The name is resolved on every call; no DISPID is cached.
    if (FAILED(object->dispatch->GetIDsOfNames(kNoInterface, names, 1, LOCALE_USER_DEFAULT,
                                               &member))) {
        return false;
    }
    // IDispatch takes its arguments last first.
    VARIANTARG reversed[2];
    // For example, Replace passes {subject, replacement}, which is sent as {replacement, subject}.
    // The copies are shallow: the BSTRs stay owned by the caller's Variants, which outlive Invoke.
    // Every caller passes at most two arguments, the size of this array.
    for (UINT i = 0; i < argCount; i++) reversed[i] = *args[argCount - 1 - i]->get();
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed, nullptr, argCount, 0};
    // A property put must mark its value as the named argument DISPID_PROPERTYPUT; gets and
    // methods pass positional arguments only.
    if (kind == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    // No exception info or argument error index is requested, so any failure shows only as false.
    return SUCCEEDED(object->dispatch->Invoke(member, kNoInterface, LOCALE_USER_DEFAULT, kind,
                                              &params, result ? result->get() : nullptr, nullptr,
                                              nullptr));
}

bool Put(const RegExpRef& object, const wchar_t* name, Variant& value) {
    Variant* args[] = {&value};
    return Call(object, name, DISPATCH_PROPERTYPUT, args, 1, nullptr);
}

bool Get(const RegExpRef& object, const wchar_t* name, Variant* result) {
    return Call(object, name, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

// "Item" is the default member of both collections: a property with an index.
bool GetItem(const RegExpRef& collection, int index, Variant* result) {
    Variant at;
    SetInt(at, index);
    Variant* args[] = {&at};
    // Passing both flags lets Item be reached whether the collection exposes it as an indexed
    // property or as a method.
    return Call(collection, L"Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, 1, result);
}

const wchar_t* OptionName(RegExpOption option) {
    switch (option) {
        case RegExpOption::kIgnoreCase:
            return L"IgnoreCase";
        case RegExpOption::kMultiline:
            return L"Multiline";
        case RegExpOption::kGlobal:
            return L"Global";
    }
    // Reached only for a value outside the three listed options.
    return L"";
}

}  // namespace

bool RegExpThreadBegin() {
    // CoCreateInstance in NewPatternObject needs COM initialized on the calling thread. A second
    // call on an already initialized thread also counts as success.
    return Api() && SUCCEEDED(Api()->CoInitialize(nullptr));
}

void RegExpThreadEnd() {
    if (Api()) Api()->CoUninitialize();
}

RegExpRef NewPatternObject() {
    if (!Api()) return RegExpRef();
    CLSID id;
    // The ProgID is looked up again for each new pattern object.
    if (FAILED(Api()->CLSIDFromProgID(L"VBScript.RegExp", &id))) return RegExpRef();
    void* object = nullptr;
    // Only an in-process server is accepted, and the object is asked for its IDispatch interface
    // directly.
    if (FAILED(Api()->CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, kDispatchInterface,
                                       &object)) ||
        !object) {
        return RegExpRef();
    }
    return std::make_shared<RegExpObject>(static_cast<IDispatch*>(object));
}

bool SetOption(const RegExpRef& pattern, RegExpOption option, bool value) {
    if (!Api()) return false;
    Variant v;
    SetBool(v, value);
    return Put(pattern, OptionName(option), v);
}

bool GetOption(const RegExpRef& pattern, RegExpOption option) {
    if (!Api()) return false;
    Variant v;
    int value = 0;
    // A failed get reads as false, indistinguishable from an option set to false.
    return Get(pattern, OptionName(option), &v) && IntOf(v, &value) && value != 0;
}

bool SetPatternText(const RegExpRef& pattern, const WideText& text) {
    if (!Api()) return false;
    Variant v;
    // If the text cannot be allocated, the Put is skipped and false is returned.
    return SetText(v, text) && Put(pattern, L"Pattern", v);
}

WideText GetPatternText(const RegExpRef& pattern) {
    if (!Api()) return WideText();
    Variant v;
    return Get(pattern, L"Pattern", &v) ? TextOf(v) : WideText();
}

RegExpRef Execute(const RegExpRef& pattern, const WideText& subject) {
    if (!Api()) return RegExpRef();
    Variant text, result;
    Variant* args[] = {&text};
    // The result is the match collection, which callers walk with ItemCount and MatchAt.
    if (!SetText(text, subject) || !Call(pattern, L"Execute", DISPATCH_METHOD, args, 1, &result)) {
        return RegExpRef();
    }
    return ObjectOf(result);
}

WideText Replace(const RegExpRef& pattern, const WideText& subject, const WideText& replacement) {
    if (!Api()) return WideText();
    Variant text, with, result;
    Variant* args[] = {&text, &with};
    // Empty text marks failure, which cannot be told apart from a replacement whose result is
    // empty.
    if (!SetText(text, subject) || !SetText(with, replacement) ||
        !Call(pattern, L"Replace", DISPATCH_METHOD, args, 2, &result)) {
        return WideText();
    }
    return TextOf(result);
}

int ItemCount(const RegExpRef& collection) {
    if (!Api()) return 0;
    Variant v;
    int count = 0;
    // A negative or unreadable count gives 0, so a loop bounded by ItemCount runs no times.
    return Get(collection, L"Count", &v) && IntOf(v, &count) && count > 0 ? count : 0;
}

RegExpRef MatchAt(const RegExpRef& matches, int index) {
    if (!Api()) return RegExpRef();
    Variant v;
    // Both a failed Item call and a result that is not an object give an empty ref.
    return GetItem(matches, index, &v) ? ObjectOf(v) : RegExpRef();
}

WideText MatchValue(const RegExpRef& match) {
    if (!Api()) return WideText();
    Variant v;
    return Get(match, L"Value", &v) ? TextOf(v) : WideText();
}

int MatchFirstIndex(const RegExpRef& match) {
    if (!Api()) return -1;
    Variant v;
    int index = -1;
    // Returns -1 when the property cannot be read or converted to an int.
    return Get(match, L"FirstIndex", &v) && IntOf(v, &index) ? index : -1;
}

RegExpRef MatchGroups(const RegExpRef& match) {
    if (!Api()) return RegExpRef();
    Variant v;
    // The result is a collection read with ItemCount and GroupText, like the match collection.
    return Get(match, L"SubMatches", &v) ? ObjectOf(v) : RegExpRef();
}

WideText GroupText(const RegExpRef& groups, int index) {
    if (!Api()) return WideText();
    Variant v;
    // An unmatched group, a failed lookup and a group that matched empty text all give empty text.
    return GetItem(groups, index, &v) ? TextOf(v) : WideText();
}

}  // namespace platform

// The settings a container hands a sheet from its property store, each of any
// kind and value. Invariants: loading raises only documented numbers; a sheet
// that loaded saves settings that load into a new sheet unchanged (what it
// saves then is what it was given).

#include "fuzz_values.h"
#include "platform/system/container.h"
#include "platform/system/font.h"
#include "platform/system/property_store.h"
#include "platform/values/value_text.h"
#include "sheet/property_sheet.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

struct Site {
  explicit Site(PropertyStore* store) {
    container = std::make_shared<HeadlessContainer>();
    sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    store ? container->Load(*store) : container->InitNew();
  }
  ~Site() { sheet.reset(); }
  std::shared_ptr<HeadlessContainer> container;
  std::shared_ptr<TPropertySheet> sheet;
};

// The names a sheet stores, as a newly placed one saves them.
const std::vector<std::string>& SettingNames() {
  static const std::vector<std::string> names = [] {
    Site site(nullptr);
    MemoryPropertyStore store;
    site.container->Save(store);
    // Saved defaults are left out of the store: ask for every name written.
    struct Recorder : PropertyStore {
      std::vector<std::string> names;
      Variant ReadProperty(std::string_view, const Variant& d) const override { return d; }
      void WriteProperty(std::string_view name, const Variant&, const Variant&) override { names.emplace_back(name); }
    } recorder;
    site.container->Save(recorder);
    return recorder.names;
  }();
  return names;
}

std::string Text(const Variant& v) {
  if (v.IsObject()) {
    auto font = std::dynamic_pointer_cast<Font>(v.AsObject());
    return font ? "font " + font->Name() + " " + std::to_string(font->Size()) + (font->Bold() ? " bold" : "") : "object";
  }
  try {
    return std::to_string(static_cast<int>(v.Type())) + ":" + StandardText(v, Locale::Current());
  } catch (const Error&) {
    return std::to_string(static_cast<int>(v.Type()));
  }
}

std::string Contents(const MemoryPropertyStore& store) {
  std::string out;
  for (const auto& name : store.Names()) out += name + "=" + Text(*store.Stored(name)) + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PinUsEnglishOnce();
  Bytes in(data, size);
  MemoryPropertyStore given;
  std::string described;
  for (const std::string& name : SettingNames()) {
    const uint8_t how = in.Byte();
    if (how % 3 == 0) continue;  // not stored: the default
    Variant value = how % 3 == 1 ? AnyValue(in) : Variant(std::make_shared<Font>(in.Text(16), in.Below(2000) / 4.0, in.Bool()));
    described += name + "=" + Text(value) + " ";
    given.WriteProperty(name, value, Variant::Missing());
  }
  std::optional<Site> loaded;
  try {
    loaded.emplace(&given);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow, kErrTypeMismatch, kErrObjectNotSet, kErrInvalidUseOfNull, kErrInvalidPropertyValue},
                 "loading " + described);
    return 0;
  }
  MemoryPropertyStore saved;
  loaded->container->Save(saved);
  Site again(&saved);
  MemoryPropertyStore savedAgain;
  again.container->Save(savedAgain);
  FUZZ_CHECK(Contents(saved) == Contents(savedAgain),
             "loading " + described + "\nsaves\n" + Contents(saved) + "which loads and saves as\n" + Contents(savedAgain));
  return 0;
}

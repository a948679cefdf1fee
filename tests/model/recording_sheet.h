#pragma once
// A sheet stand-in for model tests: keeps every message it is sent, counts
// rebuilds, answers sheet-wide caption lookups from the properties it was told
// about, can run host code while it handles a message (the real sheet pumps
// events there) and can be told to raise on one message.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/sheet_link.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"
#include "model/property.h"

namespace propsheet::testing {

struct Message {
  std::string name;
  VariantArray arguments;
};

class RecordingSheet : public Object, public SheetLink {
 public:
  std::string TypeName() const override { return "TPropertySheet"; }

  void Notify(const std::string& message, VariantArray& arguments) override {
    messages.push_back({message, arguments});
    if (message == "Clear") captions.clear();
    if (whileHandling) whileHandling(message);
    if (raiseOn && *raiseOn == message) throw Error(kErrSubscriptOutOfRange, "raised by the sheet", "Sheet");
    // A caption counts as the sheet's once it took the property.
    if (message == "AddNewProperty") {
      auto property = std::dynamic_pointer_cast<TProperty>(arguments.at(0).AsObject());
      if (!property->Caption().empty()) captions.insert(Locale::Current().FoldCase(property->Caption()));
    }
  }
  void Refresh() override {
    messages.push_back({"Refresh", {}});
    ++refreshes;
  }
  bool PropertyCaptionInUse(const std::string& caption, const FoldedKey&) const override {
    return captions.count(Locale::Current().FoldCase(caption)) > 0;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Message& m : messages) names.push_back(m.name);
    return names;
  }

  std::vector<Message> messages;
  int refreshes = 0;
  std::set<std::string> captions;
  std::optional<std::string> raiseOn;
  std::function<void(const std::string&)> whileHandling;
};

}  // namespace propsheet::testing

#pragma once
// The font object that settings, cells and dialogs share: a mutable set of
// attributes behind a shared reference, so a change made through one holder
// (a font dialog, a host) is seen by every other holder of the same font.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/errors.h"
#include "platform/base/object.h"

namespace propsheet {

class Font : public Object {
 public:
  // A new font with the platform's default attributes.
  Font();
  Font(std::string name, double size, bool bold = false, bool italic = false,
       bool underline = false, bool strikethrough = false);

  static constexpr const char* kDefaultName = "Sans Serif";
  static constexpr double kDefaultSize = 8.25;
  static constexpr int16_t kNormalWeight = 400;
  static constexpr int16_t kBoldWeight = 700;

  std::string TypeName() const override { return "StdFont"; }
  // A font's text is its face name.
  std::optional<std::string> DefaultText() const override { return name_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Points; kept to four decimals like a currency amount. Negative or
  // non-finite sizes raise 380; 0 is accepted.
  double Size() const { return size_; }
  void SetSize(double points);

  // Bold and weight are one attribute: bold means a weight of 600 or more;
  // setting bold gives weight 700, clearing it 400.
  bool Bold() const { return weight_ >= 600; }
  void SetBold(bool bold) { weight_ = bold ? kBoldWeight : kNormalWeight; }
  int16_t Weight() const { return weight_; }
  void SetWeight(int16_t weight);  // 0..1000, else 380

  bool Italic() const { return italic_; }
  void SetItalic(bool v) { italic_ = v; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  bool Strikethrough() const { return strikethrough_; }
  void SetStrikethrough(bool v) { strikethrough_ = v; }
  int16_t Charset() const { return charset_; }
  void SetCharset(int16_t v) { charset_ = v; }

  // A new font object with the same attributes (and its own handle).
  std::shared_ptr<Font> Clone() const;
  // Same attributes (identity aside).
  bool SameAttributes(const Font& other) const;

 private:
  std::string name_ = kDefaultName;
  double size_ = kDefaultSize;
  int16_t weight_ = kNormalWeight;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
  int16_t charset_ = 0;
};

using FontRef = std::shared_ptr<Font>;

}  // namespace propsheet

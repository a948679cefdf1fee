#pragma once
// The value type of a property and the border styles a row can ask for.
#include <cstdint>

namespace propsheet {

// Members up to psByte carry the numbers of the variant kinds they stand for;
// the control's own kinds are 240 to 249. psNone asks Add to infer the type.
enum psPropertyType : int32_t {
  psNone = -1,
  psCustom = 0,
  psInteger = 2,
  psLong = 3,
  psSingle = 4,
  psDouble = 5,
  psCurrency = 6,
  psDate = 7,
  psString = 8,
  psObject = 9,
  psBoolean = 11,
  psDecimal = 14,
  psByte = 17,
  psFont = 240,
  psPicture = 241,
  psFile = 242,
  psColor = 243,
  psDropDownList = 244,
  psCombo = 245,
  psTime = 246,
  psLongText = 247,
  psFolder = 248,
  psDropDownCheckList = 249,
};

enum psBorderStyle : int32_t {
  psBorderNone = 0,
  psBorderSingle = 1,
};

}  // namespace propsheet

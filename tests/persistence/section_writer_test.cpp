// Putting one section into a settings file's text while keeping the rest.
#include <gtest/gtest.h>

#include <string>

#include "persistence/section_writer.h"

namespace propsheet {
namespace {

// Ends with its own line end, so the expected texts can set the next section or comment straight
// after it.
const std::string kNew = "[Options]\r\nA=2\r\n";

// Each case compares the whole resulting text, so a byte changed outside the section fails the
// case as surely as a wrong section does.
TEST(SectionWriter, ReplacesTheSectionAndKeepsEveryOtherByte) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"new file", "", kNew},
      {"appended after a last line end", "; top\r\n[B]\r\nb=1\r\n", "; top\r\n[B]\r\nb=1\r\n" + kNew},
      {"appended after a last line without end", "[B]\nb=1", "[B]\nb=1\r\n" + kNew},
      {"in the middle, other line ends kept", "x=0\n\r[A]\ra=1\r[Options]\r\nA=1\r\nold=3\r[B]\r\nb=1",
       "x=0\n\r[A]\ra=1\r" + kNew + "[B]\r\nb=1"},
      {"a lone LF does not end a line, so no header follows it", "[Options]\r\nA=1\r\n[B]\nb=1", kNew},
      {"comments and blanks leading into the next section stay",
       "[Options]\r\nA=1\r\n\r\n; about B\r\n[B]\r\n", kNew + "\r\n; about B\r\n[B]\r\n"},
      {"a comment inside the section goes with it", "[Options]\r\n;x\r\nA=1\r\n", kNew},
      {"every later occurrence removed", "[Options]\r\nA=1\r\n[B]\r\n  [Options]  \r\nA=0\r\n",
       kNew + "[B]\r\n"},
      {"other spellings are other sections", "[options]\r\nA=1\r\n[ Options ]\r\n",
       "[options]\r\nA=1\r\n[ Options ]\r\n" + kNew},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is passed without brackets, while the replacement text brings its own header line.
    // The call itself must still match the name exactly, since [options] and [ Options ] count as
    // other sections.
    EXPECT_EQ(ReplaceSection(c.before, "Options", kNew), c.after);
  }
}

}  // namespace
}  // namespace propsheet

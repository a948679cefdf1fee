// The demo's event log folds a line that repeats the one before it.
#include <gtest/gtest.h>

#include <QTextBlock>

#include "event_log.h"

namespace propsheet::testing {
namespace {

// Reads the log's whole text back to check that six equal lines in a row become one with a count,
// while an equal line after a different one starts afresh.
TEST(DemoEventLog, ARepeatedLineIsFoldedIntoOneWithItsCount) {
  demo::EventLog log;
  log.Add("SelectionChanged(Prop=Width)");
  for (int i = 0; i < 6; ++i) log.Add("HideControls() on Width");
  log.Add("HideControls() on Height");
  log.Add("HideControls() on Width");
  const QStringList lines = log.toPlainText().split(QLatin1Char('\n'));
  EXPECT_EQ(lines, (QStringList{"SelectionChanged(Prop=Width)", QStringLiteral("HideControls() on Width \u00D76"),
                                "HideControls() on Height", "HideControls() on Width"}));
  log.Clear();
  // The last line before the clear had this same text, so a remembered line or count would show
  // here.
  log.Add("HideControls() on Width");
  EXPECT_EQ(log.toPlainText(), QStringLiteral("HideControls() on Width"));
}

}  // namespace
}  // namespace propsheet::testing

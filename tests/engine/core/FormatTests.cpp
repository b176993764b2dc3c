/*
 * Formats every row of a table with engine::Format while the table is being built, then compares
 * each finished text with the one expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Format.h"

using engine::Format;

namespace {

TEST(FormatTest, FillsIndexedPlaceholdersAndLeavesTheRestAsWritten) {
    struct Case {
        std::string actual, expected;
    };
    // An index is read to its last digit: {10} takes the eleventh argument, "ten", and not
    // argument 1 followed by a 0. In the third row {2} has only arguments 0 and 1 to choose from,
    // so it stays in the text.
    const Case cases[] = {
        {Format("{0} of {1}", 3, 10), "3 of 10"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{2} stays, {x} stays, {} stays, { stays", 1, 2), "{2} stays, {x} stays, {} stays, { stays"},
        {Format("no placeholders"), "no placeholders"},
        {Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
        {Format("{0}{0}", std::string("s")), "ss"},
        {Format("{0}|{1}", true, false), "True|False"},
        {Format("{0}", -7L), "-7"},
        {Format("{0}", 42u), "42"},
        // Floats in their shortest form that reads back the same.
        {Format("{0} {1} {2} {3}", 1.5f, 0.1f, 2.0, 1.0 / 3.0), "1.5 0.1 2 0.3333333333333333"},
        // Whole numbers as a player reads them, not in exponent form.
        {Format("{0} {1} {2}", 100000.0f, 1500.0f, 1.1e10), "100000 1500 11000000000"},
        {Format("{0} {1}", -2.5e6f, 1e-5), "-2500000 1e-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace

/*
 * Checks the sortable list control from outside: how it reads its heading specification, how it
 * compares two cell texts, and what header clicks, Sort and ClearItems do to rows and selection.
 * Two helpers read a column's texts in display order and click a header section at its centre. A
 * fixture shows a three-column list with three rows, because header clicks need real geometry.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "gui/widgets/SortListCtrl.h"

namespace {

// Reads row by row, so the result is in the current display order after any sort.
QStringList Column(const CSortListCtrl& list, int column)
{
    QStringList texts;
    for (int i = 0; i < list.ItemCount(); ++i)
        texts.append(list.ItemText(i, column));
    return texts;
}

void ClickHeader(CSortListCtrl& list, int column)
{
    CSortHeaderCtrl& header = list.Header();
    // sectionViewportPosition gives the section's left edge in viewport coordinates, so adding
    // half its width and half the header's height lands inside that section wherever the columns
    // sit.
    const QPoint centre(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    // The click goes to the header's viewport, the widget that receives the header's mouse events.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, centre);
}

TEST(SortListCtrl, HeadingsFromTheSpecification)
{
    CSortListCtrl list;
    // Each entry is "name,width"; a negative width such as -50 gives a width of 50, right-aligned.
    ASSERT_TRUE(list.SetHeadings(QStringLiteral("Index,0;Word,100;Subword,72;Score,-50")));
    ASSERT_EQ(list.m_iNumColumns, 4);
    const int widths[] = {0, 100, 72, 50};
    // Column 0 is expected to be right-aligned even though its width is 0 rather than negative.
    const bool right[] = {true, false, false, true};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(list.ColumnWidth(c), widths[c]) << c;
        const int alignment = list.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        EXPECT_EQ((alignment & Qt::AlignRight) != 0, right[c]) << c;
    }
    EXPECT_EQ(list.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Score"));
}

TEST(SortListCtrl, AnEntryWithoutCommaEndsTheWalk)
{
    CSortListCtrl list;
    // "C" has no comma, so the walk stops there: only A and B become columns, and the call still
    // succeeds.
    EXPECT_TRUE(list.SetHeadings(QStringLiteral("A,10;B,20;C")));
    EXPECT_EQ(list.m_iNumColumns, 2);
}

TEST(SortListCtrl, ComparisonByNumberDateOrText)
{
    struct Case { const char* first; const char* second; bool ascending; int sign; };
    const Case cases[] = {
        {"120", "95", true, 1},                 // numbers, not text
        {"120", "95", false, -1},               // descending swaps the texts
        {"", "", true, 0},                      // empty counts as the number 0
        {"", "7", true, -1},
        {"01/02/2024", "31/12/2023", true, 1},  // year first
        {"15/03/2024", "01/04/2024", true, -1}, // then month
        {"02/04/2024", "01/04/2024", true, 1},  // then day
        {"apple", "banana", true, -1},
        {"apple", "banana", false, 1},
    };
    for (const Case& c : cases) {
        const int result = CSortListCtrl::CompareItems(QString::fromLatin1(c.first), QString::fromLatin1(c.second),
                                                       c.ascending);
        // Folds any result into -1, 0 or 1, so only the sign of CompareItems is checked; for
        // example "120" against "95" ascending must be positive because 120 > 95, whereas text
        // order would put "120" first.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " / " << c.second << " " << c.ascending;
    }
}

class SortListTest : public ::testing::Test
{
protected:
    CSortListCtrl list;

    void SetUp() override
    {
        // Index has width 0 and Score is right-aligned; the list is shown so its header has a size
        // that ClickHeader can aim at.
        list.SetHeadings(QStringLiteral("Index,0;Word,100;Score,-50"));
        list.resize(300, 200);
        list.show();
        list.AddItem({"0", "pear", "95"});
        list.AddItem({"1", "apple", "120"});
        list.AddItem({"2", "fig", "7"});
    }
};

TEST_F(SortListTest, HeaderClicksSortAndFlipTheArrow)
{
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList{"apple", "fig", "pear"}));
    // The header keeps its own copy of the sort column and direction, and it has to track the
    // list's.
    EXPECT_EQ(list.Header().m_iSortColumn, 1);
    EXPECT_EQ(list.Header().m_bSortAscending, 1);
    EXPECT_TRUE(list.Header().IsOwnerDrawn(1));

    ClickHeader(list, 1);
    // A second click on the same column flips to descending.
    EXPECT_EQ(Column(list, 1), (QStringList{"pear", "fig", "apple"}));
    EXPECT_EQ(list.Header().m_bSortAscending, 0);

    // Another column starts ascending again, by number.
    ClickHeader(list, 2);
    // Switching to another column starts ascending again and compares by number, so "7" < "95" <
    // "120" rather than text order.
    EXPECT_EQ(Column(list, 2), (QStringList{"7", "95", "120"}));
    EXPECT_EQ(list.m_iSortColumn, 2);
    EXPECT_EQ(list.m_bSortAscending, 1);
    // Column 1 is still expected to be owner-drawn after the sort moves to column 2.
    EXPECT_TRUE(list.Header().IsOwnerDrawn(1));
}

TEST_F(SortListTest, TheSelectedItemStaysSelectedThroughASort)
{
    list.SelectItem(0);  // pear
    list.Sort(2, false);
    // Sorted by score descending: 120 (apple), 95 (pear), 7 (fig), so pear moves from row 0 to row
    // 1.
    EXPECT_EQ(Column(list, 2), (QStringList{"120", "95", "7"}));
    // The selection follows the item rather than the row number it had.
    ASSERT_EQ(list.SelectedItem(), 1);
    EXPECT_EQ(list.ItemText(list.SelectedItem(), 1), QStringLiteral("pear"));
}

TEST_F(SortListTest, ClearingStartsAgainAtIndexZero)
{
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.SelectedItem(), -1);
    // After clearing, the next AddItem returns index 0; it supplies only two texts.
    EXPECT_EQ(list.AddItem({"9", "kiwi"}), 0);
    EXPECT_EQ(list.ItemText(0, 2), QString());  // missing texts are empty
}

}  // namespace

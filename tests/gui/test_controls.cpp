/*
 * Tests the program's custom widgets: the image table and drawing of the four-state button, the
 * blink button's mouse, keyboard and Toggle paths with the message each flip posts to its parent,
 * the blue label's background on empty text, and the size of each program bitmap. A rendered
 * widget is checked pixel by pixel against one band cut from its bitmap strip. Both sides are
 * converted to RGB32 first, so only the pixels are compared and not the image formats.
 */
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/BlueStatic.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/widgets/PrivateMessages.h"
#include "gui/widgets/ProgramBitmaps.h"
#include "MessageRecorder.h"

namespace {

// Band k of a four-image strip, as the controls draw it.
QImage Band(BitmapId bitmapId, int image)
{
    const QImage strip = ProgramBitmap(bitmapId).toImage();
    // Each strip holds four equal bands stacked top to bottom; a strip 52 pixels tall gives bands
    // 13 tall, and image 3 starts at row 39.
    const int height = strip.height() / 4;
    return strip.copy(0, image * height, strip.width(), height).convertToFormat(QImage::Format_RGB32);
}

QImage Rendered(QWidget& widget)
{
    // grab() paints the widget off screen; the conversion matches the format Band returns, so
    // QImage equality compares pixels only.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(KorvelButton, ImageForStateTable)
{
    struct Case { bool disabled, pressed, focused; int image; };
    // Pressed wins over focused ({false, true, true} gives 1), and disabled wins over both ({true,
    // true, true} gives 3).
    const Case cases[] = {
        {false, false, false, 0}, {false, true, false, 1}, {false, false, true, 2},
        {false, true, true, 1},   {true, false, false, 3}, {true, true, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKorvelButton::ImageFor(c.disabled, c.pressed, c.focused), c.image)
            << c.disabled << c.pressed << c.focused;
}

TEST(KorvelButton, DrawsTheStateImageOfItsStrip)
{
    CKorvelButton button(BitmapId::SolveButton, QStringLiteral("Solve"));
    EXPECT_EQ(button.text(), QStringLiteral("141"));
    // The button takes the size of a single band of its strip.
    EXPECT_EQ(button.size(), QSize(59, 13));
    EXPECT_EQ(Rendered(button), Band(BitmapId::SolveButton, 0));
    button.setDown(true);
    EXPECT_EQ(Rendered(button), Band(BitmapId::SolveButton, 1));
    // Still down but disabled: the disabled image 3 is drawn, as the table gives.
    button.setEnabled(false);
    EXPECT_EQ(Rendered(button), Band(BitmapId::SolveButton, 3));
}

class BlinkButtonTest : public ::testing::Test
{
protected:
    MessageRecorder parent;
    // Created with the recorder as its Qt parent, which deletes it; parent is declared first, so
    // it exists before this initializer runs.
    CBlinkButton* button = new CBlinkButton(&parent);

    // Shown so the child button is visible and receives the simulated mouse and key events.
    BlinkButtonTest() { parent.show(); }

    void Click(QPoint releaseAt)
    {
        // Every click presses at (5, 5); image 1, the pressed look, shows whether the button is on
        // or off.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(button->m_nImage, 1);
        QTest::mouseRelease(button, Qt::LeftButton, {}, releaseAt);
    }
};

TEST_F(BlinkButtonTest, ReleaseInsideFlipsAndPosts)
{
    Click(QPoint(10, 5));
    EXPECT_EQ(button->m_bOn, 1);
    EXPECT_EQ(button->m_nImage, 2);
    EXPECT_EQ(parent.Delivered(), std::vector<int>{WM_AUTOMODE_TOGGLED});
    EXPECT_EQ(Rendered(*button), Band(CBlinkButton::kBitmapId, 2));
}

TEST_F(BlinkButtonTest, ReleaseOutsideCancelsInEitherState)
{
    // x = -20 lies left of the button, so the release counts as leaving it and the press is
    // cancelled.
    Click(QPoint(-20, 5));
    EXPECT_EQ(button->m_bOn, 0);
    EXPECT_EQ(button->m_nImage, 0);
    EXPECT_TRUE(parent.Delivered().empty());

    button->Toggle();
    // Toggle posted a message of its own; it is read and then cleared, so the next check sees only
    // what the cancelled click posts.
    parent.Delivered();
    parent.messages.clear();
    Click(QPoint(5, 200));
    EXPECT_EQ(button->m_bOn, 1);
    EXPECT_EQ(button->m_nImage, 2);
    EXPECT_TRUE(parent.Delivered().empty());
}

TEST_F(BlinkButtonTest, TwoClicksPostTwoMessagesAndEndOff)
{
    Click(QPoint(5, 5));
    Click(QPoint(5, 5));
    EXPECT_EQ(button->m_bOn, 0);
    EXPECT_EQ(button->m_nImage, 0);
    EXPECT_EQ(parent.Delivered(), (std::vector<int>{WM_AUTOMODE_TOGGLED, WM_AUTOMODE_TOGGLED}));
}

TEST_F(BlinkButtonTest, TheKeyboardReachesAndFlipsIt)
{
    EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(button->accessibleName().isEmpty());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(button->m_bOn, 1);
    QTest::keyClick(button, Qt::Key_A);
    // Neither another letter nor Space with Ctrl flips the button; only a plain Space does.
    QTest::keyClick(button, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(button->m_bOn, 1);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(button->m_bOn, 0);
    EXPECT_EQ(parent.Delivered(), (std::vector<int>{WM_AUTOMODE_TOGGLED, WM_AUTOMODE_TOGGLED}));
}

TEST_F(BlinkButtonTest, ToggleFlipsLikeAClick)
{
    button->Toggle();
    EXPECT_EQ(button->m_bOn, 1);
    EXPECT_EQ(button->m_nImage, 2);
    EXPECT_EQ(parent.Delivered(), std::vector<int>{WM_AUTOMODE_TOGGLED});
}

TEST(BlueStatic, EmptyTextStillShowsTheBackground)
{
    CBlueStatic label(QString{});
    label.resize(40, 12);
    const QImage image = Rendered(label);
    EXPECT_EQ(image.pixelColor(0, 0), CBlueStatic::kBackground);
    EXPECT_EQ(image.pixelColor(39, 11), CBlueStatic::kBackground);
}

TEST(ProgramBitmaps, EveryPictureHasItsSize)
{
    int drawn = 0;
    // Ids whose recorded size is empty have no picture and are skipped; the rest must draw at
    // exactly that size, and there are 14 of them.
    for (const BitmapId id : kBitmapIds)
        if (!ProgramBitmapSize(id).isEmpty()) {
            EXPECT_EQ(ProgramBitmap(id).size(), ProgramBitmapSize(id)) << ResourceNumber(id);
            ++drawn;
        }
    EXPECT_EQ(drawn, 14);
}

}  // namespace

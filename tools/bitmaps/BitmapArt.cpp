/*
 * Draws the program's bitmaps in code, each as a 24-bit CxImage chosen by BitmapId. MakeBitmap
 * sends each id to a drawing routine here or to a table_art maker, and for an id it does not know
 * it destroys the image and returns false. Button bitmaps are vertical strips of equal bands, one
 * per look, all drawn by DrawButtonImage into the band it is given. Icons are 11 x 11 character
 * masks laid over an empty button face.
 */
#include "tools/bitmaps/BitmapArt.h"

#include <string>

#include "screen/ImagePixels.h"
#include "table/PixelFont.h"
#include "table/ReferencePictures.h"
#include "table/TableArt.h"

using namespace table_art;

namespace {

constexpr Rgb kFace{214, 204, 172};
constexpr Rgb kFacePressed{168, 158, 128};
constexpr Rgb kFaceDisabled{200, 200, 200};
constexpr Rgb kInkDisabled{140, 140, 140};
constexpr Rgb kFaceOn{200, 60, 40};

// The board control's cells: 14 x 14 at (15 c + 8, 15 r + 8).
void DrawBoardBackground(CxImage& image)
{
    // The grid fill at (7, 7), 226 wide, reaches one pixel beyond cell 0 (from 8) and cell 14 (to
    // 15 * 14 + 8 + 14 = 232); the one-pixel gaps between 14-pixel cells at a pitch of 15 show the
    // grid colour.
    image.Create(241, 241, 24);
    FillRect(image, 0, 0, 241, 241, kFrame);
    FillRect(image, 7, 7, 226, 226, kGridLine);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c)
            FillRect(image, 15 * c + 8, 15 * r + 8, 14, 14, kBoardGround);
    // The start cell (row 14, column 0) and the goal cell (row 0, column 14) are marked.
    FillRect(image, 15 * 0 + 11, 15 * 14 + 11, 8, 8, Rgb{120, 190, 110});
    FillRect(image, 15 * 14 + 11, 15 * 0 + 11, 8, 8, Rgb{235, 200, 80});
}

Rgb Lighter(Rgb colour)
{
    // Halves the distance to 255; e.g. 100 becomes 100 + 155 / 2 = 177.
    auto up = [](int v) { return static_cast<std::uint8_t>(v + (255 - v) / 2); };
    return {up(colour.red), up(colour.green), up(colour.blue)};
}

// 27 columns of 14 x 14: a..z (q shows "Qu") and the bonus picture; rows: colours 0..2, then
// the same highlighted.
void DrawTileSheet(CxImage& image)
{
    // 378 = 27 columns x 14 and 84 = 6 rows x 14.
    image.Create(378, 84, 24);
    for (int row = 0; row < 6; ++row) {
        const int colour = row % 3;
        const bool highlighted = row >= 3;
        const Rgb body = highlighted ? Lighter(kTileBody[colour]) : kTileBody[colour];
        for (int col = 0; col < 27; ++col) {
            const int x = 14 * col;
            const int y = 14 * row;
            // The last column holds the bonus picture instead of a letter, its centre in the row's
            // tile colour, not lightened even in highlighted rows.
            if (col == 26) {
                FillRect(image, x, y, 14, 14, kBoardGround);
                FillRect(image, x + 1, y + 1, 12, 12, highlighted ? Lighter(kBonus) : kBonus);
                FillRect(image, x + 3, y + 3, 8, 8, kTileBody[colour]);
                continue;
            }
            FillRect(image, x, y, 14, 14, kTileInk[colour]);
            FillRect(image, x + 1, y + 1, 12, 12, body);
            const char letter = static_cast<char>('A' + col);
            // Q is drawn left of centre, with a small u made of three rectangles to its right.
            if (letter == 'Q') {
                pixel_font::DrawText(image, x + 2, y + 3, "Q", kTileInk[colour]);
                FillRect(image, x + 8, y + 7, 1, 3, kTileInk[colour]);
                FillRect(image, x + 10, y + 7, 1, 3, kTileInk[colour]);
                FillRect(image, x + 8, y + 9, 3, 1, kTileInk[colour]);
            } else {
                const char text[2] = {letter, 0};
                pixel_font::DrawText(image, x + 5, y + 3, text, kTileInk[colour]);
            }
        }
    }
}

enum class Look { Normal, Pressed, Focused, Disabled, On };

void DrawButtonImage(CxImage& image, int top, int width, int height, Look look, const char* text)
{
    // Focused uses the normal face and ink and differs only by its dotted lines.
    const Rgb face = look == Look::Pressed ? kFacePressed
        : look == Look::Disabled           ? kFaceDisabled
        : look == Look::On                 ? kFaceOn
                                           : kFace;
    const Rgb ink = look == Look::Disabled ? kInkDisabled : look == Look::On ? kWhite : kBlack;
    // The band is filled with ink and the face drawn one pixel inside it, leaving a one-pixel ink
    // border.
    FillRect(image, 0, top, width, height, ink);
    FillRect(image, 1, top + 1, width - 2, height - 2, face);
    if (look == Look::Focused)
        for (int x = 2; x < width - 2; x += 2) {
            SetPixelAt(image, x, top + 2, kBlack);
            SetPixelAt(image, x, top + height - 3, kBlack);
        }
    // Pressed text moves one pixel right and down.
    const int shift = look == Look::Pressed ? 1 : 0;
    pixel_font::DrawTextCentred(image, width / 2 + shift, top + height / 2 + shift, text, ink);
}

void DrawTextStrip(CxImage& image, int width, int height, const char* text)
{
    image.Create(width, height, 24);
    // Four bands of a quarter of the height each; e.g. 52 gives 13-pixel bands at tops 0, 13, 26
    // and 39.
    const int band = height / 4;
    const Look looks[4] = {Look::Normal, Look::Pressed, Look::Focused, Look::Disabled};
    for (int k = 0; k < 4; ++k)
        DrawButtonImage(image, k * height / 4, width, band, looks[k], text);
}

void DrawAutoPlayStrip(CxImage& image)
{
    image.Create(120, 52, 24);
    DrawButtonImage(image, 0, 120, 13, Look::Normal, "AUTO PLAY");
    DrawButtonImage(image, 13, 120, 13, Look::Pressed, "AUTO PLAY");
    // The third band shows the on look with its own label.
    DrawButtonImage(image, 26, 120, 13, Look::On, "STOP AUTO PLAY");
    DrawButtonImage(image, 39, 120, 13, Look::Disabled, "AUTO PLAY");
}

// Small pictures for the 23 x 21 buttons, drawn as rows of '#' marks.
struct Icon
{
    BitmapId id;
    // Up to eleven characters per row; any character other than a space sets a pixel, so '#' and
    // '+' look the same.
    const char* rows[11];
};

constexpr Icon kIcons[] = {
    {BitmapId::BrowseIcon, {"           ", " ####      ", "#    ##### ", "#         #", "# ########+", "#+        +", "# +       +",
           "#  +      +", "#   ++++++ ", "           ", "           "}},
    {BitmapId::PlaySoundIcon, {"  #        ", "  ##       ", "  ###      ", "  ####     ", "  #####    ", "  ######   ", "  #####    ",
           "  ####     ", "  ###      ", "  ##       ", "  #        "}},
    {BitmapId::LookUpIcon, {"           ", " ###   ### ", "#   # #   #", "#   ###   #", "#   # #   #", " ###   ### ", "  #     #  ",
           "           ", "           ", "           ", "           "}},
    {BitmapId::AddIcon, {"           ", "    ###    ", "    ###    ", "    ###    ", " ######### ", " ######### ", " ######### ",
           "    ###    ", "    ###    ", "    ###    ", "           "}},
    {BitmapId::RemoveIcon, {"           ", " ##     ## ", "  ##   ##  ", "   ## ##   ", "    ###    ", "    ###    ", "   ## ##   ",
           "  ##   ##  ", " ##     ## ", "           ", "           "}},
};

void DrawIconStrip(CxImage& image, const Icon& icon)
{
    // 84 = four bands of 21 pixels.
    image.Create(23, 84, 24);
    const Look looks[4] = {Look::Normal, Look::Pressed, Look::Focused, Look::Disabled};
    for (int k = 0; k < 4; ++k) {
        const int top = 21 * k;
        DrawButtonImage(image, top, 23, 21, looks[k], "");
        const Rgb ink = looks[k] == Look::Disabled ? kInkDisabled : Rgb{30, 40, 120};
        const int shift = looks[k] == Look::Pressed ? 1 : 0;
        // The inner loop also stops at a row's terminating zero, so rows shorter than eleven are
        // allowed.
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11 && icon.rows[y][x] != '\0'; ++x)
                if (icon.rows[y][x] != ' ')
                    SetPixelAt(image, 6 + x + shift, top + 5 + y + shift, ink);
    }
}

void DrawProgramIcon(CxImage& image)
{
    image.Create(32, 32, 24);
    FillRect(image, 0, 0, 32, 32, kHeader);
    DrawRackTile(image, 0, 2, 't', TileColour::Blue);
    pixel_font::DrawText(image, 20, 22, "P", kLabelInk);
}

}  // namespace

bool MakeBitmap(BitmapId id, CxImage& image)
{
    switch (id) {
    case BitmapId::ProgramIcon: DrawProgramIcon(image); return true;
    case BitmapId::BoardBackground: DrawBoardBackground(image); return true;
    case BitmapId::RackPatches: image = MakeRackPatchBitmap(); return true;
    case BitmapId::AutoPlayButton: DrawAutoPlayStrip(image); return true;
    case BitmapId::OptionsLabel: image = MakeOptionsLabelBitmap(); return true;
    case BitmapId::TileSheet: DrawTileSheet(image); return true;
    case BitmapId::CheckButton: DrawTextStrip(image, 59, 52, "CHECK"); return true;
    case BitmapId::ScanButton: DrawTextStrip(image, 59, 52, "SCAN"); return true;
    case BitmapId::SolveButton: DrawTextStrip(image, 59, 52, "SOLVE"); return true;
    case BitmapId::PlayButton: DrawTextStrip(image, 59, 52, "PLAY"); return true;
    case BitmapId::ClearBoardButton: DrawTextStrip(image, 120, 52, "CLEAR BOARD"); return true;
    case BitmapId::ChangeButton: DrawTextStrip(image, 59, 52, "CHANGE"); return true;
    case BitmapId::BoardPatches: image = MakeBoardPatchBitmap(); return true;
    case BitmapId::BoardSheet: image = MakeBoardSheetBitmap(); return true;
    case BitmapId::RackSheet: image = MakeRackSheetBitmap(); return true;
    default: break;
    }
    // Ids without a case in the switch are looked up among the icons.
    for (const Icon& icon : kIcons)
        if (icon.id == id) {
            DrawIconStrip(image, icon);
            return true;
        }
    // An unknown id leaves an empty image rather than whatever it held before.
    image.Destroy();
    return false;
}

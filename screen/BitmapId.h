#pragma once

#include <array>

// The program's pictures by resource id: the one list. The build embeds resources/bitmaps/<id>.bmp
// for every id here (bitmaps/CMakeLists.txt reads the values from this file), make-bitmaps draws
// them, and every user names them through this enum.
enum class BitmapId : int
{
    ProgramIcon = 128,
    BoardBackground = 129,
    RackPatches = 130,
    AutoPlayButton = 131,
    OptionsLabel = 132,
    TileSheet = 135,
    CheckButton = 139,
    ScanButton = 140,
    SolveButton = 141,
    PlayButton = 142,
    BrowseIcon = 146,
    PlaySoundIcon = 147,
    LookUpIcon = 149,
    AddIcon = 150,
    RemoveIcon = 151,
    ClearBoardButton = 152,
    ChangeButton = 154,
    BoardPatches = 156,
    BoardSheet = 200,
    RackSheet = 201,
};

inline constexpr std::array kBitmapIds{
    BitmapId::ProgramIcon,   BitmapId::BoardBackground, BitmapId::RackPatches,   BitmapId::AutoPlayButton,
    BitmapId::OptionsLabel,  BitmapId::TileSheet,       BitmapId::CheckButton,   BitmapId::ScanButton,
    BitmapId::SolveButton,   BitmapId::PlayButton,      BitmapId::BrowseIcon,    BitmapId::PlaySoundIcon,
    BitmapId::LookUpIcon,    BitmapId::AddIcon,         BitmapId::RemoveIcon,    BitmapId::ClearBoardButton,
    BitmapId::ChangeButton,  BitmapId::BoardPatches,    BitmapId::BoardSheet,    BitmapId::RackSheet,
};

constexpr int ResourceNumber(BitmapId id)
{
    return static_cast<int>(id);
}

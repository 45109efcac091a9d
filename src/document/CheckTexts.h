// The messages of the input checks that several magnet types share, word for word as they are
// shown (their spelling included). A type's own messages stay in its input command.
//
// Users: the input commands (magnets/<type>/<Type>Input.cpp), the family checks and the
// document's path checks (document/PathChecks.cpp).
#pragma once

namespace CheckTexts {

// Poles: an even whole number, or one.
inline constexpr const char* kEvenPolesOrOne =
    "Error, magnet must have even and full number of poles (exeception: np=1) !!!";
// Poles: an even whole number.
inline constexpr const char* kEvenPoles =
    "Error, magnet must have even and full number of poles !!!";
inline constexpr const char* kFourPoles = "Error, magnet must have at least four poles !!!";
inline constexpr const char* kRemanence = "Error, absolute value of remanence must be > 1.e-6T !";
inline constexpr const char* kRadii = "Error, inner radius bigger or equal to outer radius !!!";
// The path on a face or on the inner wall, and on the outer wall (its own spacing and marks).
inline constexpr const char* kOnSurface =
    "Error, field computation not possible directly on magnets surface !!!";
inline constexpr const char* kOnOuterSurface =
    " Error, field computation not possible directly on magnets surface !!!!!!";
inline constexpr const char* kCrossesMagnet = "Error, path crosses or touches magnets wall !!!";
// A circular path on a wall of the body.
inline constexpr const char* kTouchesWall = "Error, path tourches magnet wall !!!";
inline constexpr const char* kZeroPath = "Error, path for field evaluation has zero length !";
// Cuboids: a length of 0, a path in a soft-magnetic plate, two plates where one is allowed.
inline constexpr const char* kZeroVolume = "Error, volume of magnet equal to zero !!!";
inline constexpr const char* kPathInPlate =
    "Error,field path in soft magnetic plate not permitted !!!";
inline constexpr const char* kIronWall = "Error, path crosses or touches iron wall !!!";
inline constexpr const char* kOnePlate =
    "Plate allowed on one side only, please correct your choice !!!";
// Poles with their own angles: a pole without width, poles out of order or overlapping.
inline constexpr const char* kPoleVolume =
    "Error, one ore more poles have zero or negative volume !!!";
inline constexpr const char* kPoleOrder =
    "Error, poles have to be defined in ascending angular direction with no overlapping";
// A circle through the ring's cross-section.
inline constexpr const char* kPathInsideMagnet =
    "Error, path partially inside magnet, not possible for this problem !!!";

}  // namespace CheckTexts

// The texts of the input checks that several magnet types share (the system's own, misspellings
// included).
#pragma once

namespace message_texts {
inline constexpr const char* kSurface =
    "Error, field computation not possible directly on magnets surface !!!";
// Differs from kSurface by a leading blank and three more exclamation marks, so an exact
// comparison cannot swap the two.
inline constexpr const char* kOuterSurface =
    " Error, field computation not possible directly on magnets surface !!!!!!";
// The wording lets a single pole through although one is odd; kFourPoles is the stricter demand.
inline constexpr const char* kPoleRule =
    "Error, magnet must have even and full number of poles (exeception: np=1) !!!";
inline constexpr const char* kFourPoles = "Error, magnet must have at least four poles !!!";
// The limit is on the absolute value, so by this text -1.2 T is acceptable and 0 is not.
inline constexpr const char* kRemanenceMessage =
    "Error, absolute value of remanence must be > 1.e-6T !";
inline constexpr const char* kRadii = "Error, inner radius bigger or equal to outer radius !!!";
inline constexpr const char* kWall = "Error, path crosses or touches magnets wall !!!";
inline constexpr const char* kZeroLength = "Error, path for field evaluation has zero length !";
inline constexpr const char* kIron = "Error, path crosses or touches iron wall !!!";
inline constexpr const char* kInPlate = "Error,field path in soft magnetic plate not permitted !!!";
inline constexpr const char* kOnePlate =
    "Plate allowed on one side only, please correct your choice !!!";
inline constexpr const char* kMagnetVolume = "Error, volume of magnet equal to zero !!!";
// Unlike kMagnetVolume, this one also names negative volumes, and it speaks of single poles rather
// than the whole magnet.
inline constexpr const char* kPoleVolume =
    "Error, one ore more poles have zero or negative volume !!!";
}  // namespace message_texts

#pragma once

/// The custom event that tells the whole game about going to and from the background. Its payload is an
/// `engine::Value` that holds one of the two texts.
inline constexpr const char* GameAppEvent = "GameAppEvent";
inline constexpr const char* enterBackground = "enterBackground";
inline constexpr const char* enterForeground = "enterForeground";

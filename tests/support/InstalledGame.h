#pragma once

namespace support {

/// Brings a prepared GameApp, without a server, to where the boot scene would leave it after a full download: every
/// pack of the built content is in the profile and mounted, and messages, tables, saves and sound are loaded.
/// Throws std::runtime_error when the content is incomplete.
void installAndBoot();

/// The first half alone, once the resource folder is known. The profile gets links to the built packs, so replace a
/// pack (engine::Files::write) rather than writing into it.
void installAllPacks();

}  // namespace support

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// One fuzz target: a reader of outside data fed one damaged input after another. Each target defines the three
/// functions below. libFuzzer drives them under `./run fuzz`; the replay driver of `./run test` runs the seeds and a
/// short, bounded stretch of its own mutations.
namespace fuzz {

/// Inputs to start from, made of the project's own content and recorded answers.
std::vector<std::string> seeds();

/// Runs once, before the first input.
void setUp();

/// Ends what setUp made, when the program ends but before the singletons that setUp made are ended.
void tearDown();

/// Reads one input. Whatever it holds, this must neither crash, hang, leak nor break a sanitizer's rule.
void feed(std::string_view input);

/// The files of a folder of the built content, below build/content/files, each whole; at most `limit` of them.
std::vector<std::string> contentFiles(const std::filesystem::path& folder, std::string_view extension,
                                      size_t limit = 64);

/// The whole of a file; empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);

}  // namespace fuzz

/*
 * Compiles the Java classes of the test, runs them in a real virtual machine with the game's
 * library and the probe library, and compares all that they print with one expected text. The
 * machine's own JNI checks are on, and their complaints would land in the same output if printed
 * there.
 */
#include "engine/services/Files.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

TEST(Jni, TheLibraryAndAVirtualMachineCallEachOther)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a virtual machine cannot load a sanitized library";
#endif
#ifdef ORVN_SANITIZER_RUNTIME
    // Placed right before java in the command, so that the compiler runs without it; the space at
    // the end separates the two.
    const std::string preload = "LD_PRELOAD='" ORVN_SANITIZER_RUNTIME "' ";
#else
    const std::string preload;
#endif
    const support::TemporaryFolder folder;
    const auto command = fmt::format(
        "cd '{0}' && javac -d . '{1}'/tests/host/java/app/orvn/*.java && "
        "{3}java -Xcheck:jni -cp . app.orvn.GameActivity '{2}/liborvn.so' '{2}/libjava-probe.so' >output",
        folder.path().string(), support::projectRoot().string(), support::programFolder().string(), preload);
    // The steps are joined by &&, so zero means that both the compilation and the run succeeded.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(engine::Files::readText(folder.path() / "output"),
              "design [640, 1136]\n"
              "answers true 10042 20480\n"
              "advertising ad-1 true\n"
              "absent Unknown-Android-Device thrown 0 null ''\n"
              "text 祭🏮3\n"
              "long 8589934592!11\n"
              "Initialized true;ProductRequestSuccess [\"x\", \"y\"] [];ProductRequestFailure a;PaymentSuccess b c d;"
              "PaymentFailure 7 e;PaymentCanceled ;ConsumeSuccess f;ConsumeFailure g;");
}

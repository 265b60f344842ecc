#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>

// One checked Java VM for the whole test program (a process can only ever
// have one), started with -Xcheck:jni and the tests' Java classes. Whatever
// the VM prints (JNI misuse warnings among it) is kept for the tests to read.
namespace jnitest {

JNIEnv* mainEnv();

// Everything the VM has printed since the program started.
std::string vmOutput();

// Plain JNI on the test's side, independent of the code under test, to read
// and set what the Java classes recorded.
int staticInt(const char* className, const char* field);
std::optional<std::u16string> staticString(const char* className, const char* field);
void setStaticString(const char* className, const char* field, const std::u16string& value);
int callStaticInt(const char* className, const char* method);
void callReset(const char* className);

// Resets the probe classes, and fails the test if the VM complained about
// JNI use during it or a Java exception was left pending.
class JniTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the VM printed during this test so far.
    std::string outputDuringTest() const;
    // For a test that provokes a complaint on purpose.
    void forgetOutputSoFar();

private:
    std::size_t outputMark_ = 0;
};

} // namespace jnitest

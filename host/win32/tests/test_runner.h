/*
 * Turns test bodies into functions that register before main runs, and failed checks into readable
 * messages. TEST_CASE defines a static function and a static bool whose initialiser passes that
 * function to registerCase. The checking macros add the file, line and expression text and report
 * through recordFailure, while describe renders the compared values.
 */
#pragma once

// A small test runner for the Windows programs: GoogleTest has no MinGW build
// in the distribution. Each TEST_CASE registers itself; EXPECT_EQ and
// EXPECT_TRUE record a failure with the values and carry on; REQUIRE ends the case.

#include <concepts>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::test {

void registerCase(const char* name, void (*body)());
void recordFailure(const char* file, int line, const std::string& message);

// Carries no message, because the failure is recorded before it is thrown.
struct RequirementFailed {};

// Declared ahead so that the overload for optionals can call it for the contained value.
template <typename T>
void describe(std::ostream& out, const T& value);

template <typename T>
void describe(std::ostream& out, const std::optional<T>& value) {
    if (value)
        describe(out, *value);
    else
        out << "nothing";
}

// Quotes make empty strings and stray spaces visible in a failure message.
inline void describe(std::ostream& out, const std::string& value) { out << '"' << value << '"'; }

template <typename T>
void describe(std::ostream& out, const T& value) {
    // A type with an operator<< is streamed; anything else must be iterable and is printed element
    // by element, so a vector of 16 and 32 gives {16, 32}.
    if constexpr (requires { out << value; }) {
        out << value;
    } else {
        out << '{';
        const char* separator = "";
        for (const auto& element : value) {
            out << separator;
            describe(out, element);
            separator = ", ";
        }
        out << '}';
    }
}

template <typename Actual, typename Expected>
bool expectEqual(const Actual& actual, const Expected& expected, const char* expression, const char* file, int line) {
    if (actual == expected) return true;
    std::ostringstream message;
    message << expression << "\n      actual: ";
    describe(message, actual);
    message << "\n    expected: ";
    describe(message, expected);
    recordFailure(file, line, message.str());
    return false;
}

} // namespace velmora::test

#define VELMORA_TEST_CONCAT_(a, b) a##b
#define VELMORA_TEST_CONCAT(a, b) VELMORA_TEST_CONCAT_(a, b)

// The comma expression yields true to initialise the bool, since registerCase returns nothing.
// Names depend on the line, so two cases cannot share one.
#define TEST_CASE(name)                                                                       \
    static void VELMORA_TEST_CONCAT(testBody, __LINE__)();                                    \
    static const bool VELMORA_TEST_CONCAT(testRegistered, __LINE__) =                         \
        (::velmora::test::registerCase(name, VELMORA_TEST_CONCAT(testBody, __LINE__)), true); \
    static void VELMORA_TEST_CONCAT(testBody, __LINE__)()

// An argument with commas inside braces needs its own parentheses, or the preprocessor splits it.
#define EXPECT_EQ(actual, expected) \
    ::velmora::test::expectEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)

// An expression with a bool result, so a caller can print more detail on failure.
#define EXPECT_TRUE(condition) \
    ((condition) ? true : (::velmora::test::recordFailure(__FILE__, __LINE__, #condition " is false"), false))

// The do-while makes this a single statement, usable in an unbraced if.
#define REQUIRE(condition)                                                       \
    do {                                                                         \
        if (!EXPECT_TRUE(condition)) throw ::velmora::test::RequirementFailed{}; \
    } while (false)

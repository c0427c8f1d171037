// An independent check of everything --explain says. For many seeded
// problems and a table of typical wrong replies (worked out here, with this
// file's own arithmetic), every sentence the drill prints must be one this
// checker knows, and every claim it makes must hold for the problem and the
// reply: whole numbers named exist, a denominator said to fit both fractions
// does and one said not to does not, the smaller fraction is the smaller,
// the computation a mistake is said to be gives the reply's value, and every
// equation of the working is true and ends at the answer. The hint given
// before a second try is checked the same way, and must name no form of the
// answer and no common denominator that is not a bottom number of the
// problem. Planted false sentences and hints must be rejected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "problems/reply_analysis.h"
#include "quiz/explanation.h"
#include "quiz/hint.h"

namespace mixdrill {
namespace {

// ---- This checker's own arithmetic

struct Q {
    std::int64_t n = 0;
    std::int64_t d = 1;

    Q() = default;
    Q(std::int64_t numerator, std::int64_t denominator = 1) : n(numerator), d(denominator) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const std::int64_t g = std::gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
    friend bool operator==(const Q& a, const Q& b) { return a.n == b.n && a.d == b.d; }
    friend Q operator+(const Q& a, const Q& b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
    friend Q operator-(const Q& a, const Q& b) { return {a.n * b.d - b.n * a.d, a.d * b.d}; }
    friend bool operator<(const Q& a, const Q& b) { return a.n * b.d < b.n * a.d; }
};

std::int64_t wholeOf(Q q) {
    return q.n / q.d;  // toward zero, as mixed numbers are written
}
Q fractionPartOf(Q q) {
    return q - Q(wholeOf(q));
}

// Mixed number in lowest terms: "-3 2/15", "3/4", "5", "0".
std::string canonical(Q q) {
    const std::int64_t whole = wholeOf(q);
    const std::int64_t rest = std::abs(q.n % q.d);
    if (rest == 0) {
        return std::to_string(whole);
    }
    if (whole == 0) {
        return std::to_string(q.n) + "/" + std::to_string(q.d);
    }
    return std::to_string(whole) + " " + std::to_string(rest) + "/" + std::to_string(q.d);
}
std::string improper(Q q) {
    return std::to_string(q.n) + "/" + std::to_string(q.d);
}

// A number as the drill writes it: "7", "-7", "3/4", "-1/4", "2 15/12"
// (a whole number and a fraction, improper or not; the whole's sign
// governs both).
std::optional<Q> numberValue(const std::string& text) {
    static const std::regex number(R"((-?)(\d+)(?: (\d+)/(\d+))?|(-?\d+)/(\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, number)) {
        return std::nullopt;
    }
    if (m[5].matched) {
        const std::int64_t d = std::stoll(m[6]);
        return d == 0 ? std::nullopt : std::optional<Q>(Q(std::stoll(m[5]), d));
    }
    Q value(std::stoll(m[2]));
    if (m[3].matched) {
        const std::int64_t d = std::stoll(m[4]);
        if (d == 0) {
            return std::nullopt;
        }
        value = value + Q(std::stoll(m[3]), d);
    }
    return m[1].length() > 0 ? Q(-value.n, value.d) : value;
}

// A decimal, with a point or a comma: "0.75", "-1,5".
std::optional<Q> decimalValue(const std::string& text) {
    static const std::regex decimal(R"((-?)(\d+)[.,](\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, decimal) || m[3].length() > 9) {
        return std::nullopt;
    }
    std::int64_t scale = 1;
    for (long i = 0; i < m[3].length(); ++i) {
        scale *= 10;
    }
    const Q value = Q(std::stoll(m[2])) + Q(std::stoll(m[3]), scale);
    return m[1].length() > 0 ? Q(-value.n, value.d) : value;
}

// The value of what a learner typed, when it is a number or a decimal.
std::optional<Q> typedValue(const std::string& text) {
    const auto number = numberValue(text);
    return number ? number : decimalValue(text);
}

// ---- What the checker is told about a case

struct Case {
    Q a;
    char sign;
    Q b;
    std::string reply;            // as typed
    std::optional<Q> replyValue;  // as this checker reads it, when it is a number
    Q answer() const { return sign == '+' ? a + b : a - b; }
};

struct State {
    std::int64_t kept = 0;        // the denominator a no-common-denominator sentence named
    bool formNamed = false;       // a form error of the reply was named
    std::optional<Q> lastResult;  // what the working last arrived at
};

using Groups = std::vector<std::string>;
struct Rule {
    std::regex pattern;
    std::function<bool(const Case&, const Groups&, State&)> holds;
};

const std::string N = R"((-?\d+ \d+/\d+|-?\d+/\d+|-?\d+))";
const std::string S = R"(([+-]))";
// "the whole number 3" or "the whole numbers, 3 - 1 = 2,": four groups.
const std::string W =
    "the whole (?:number " + N + "|numbers, " + N + " " + S + " " + N + " = " + N + ",)";

Q v(const std::string& text) {
    const auto value = numberValue(text);
    return value ? *value : Q(999999937, 1);  // a value no claim holds for
}
Q apply(Q x, char sign, Q y) {
    return sign == '+' ? x + y : x - y;
}
bool isEquation(const std::string& x, const std::string& sign, const std::string& y,
                const std::string& z) {
    return numberValue(x) && numberValue(y) && apply(v(x), sign[0], v(y)) == v(z);
}
bool verbFits(const Case& c, const std::string& verb) {
    return verb == (c.sign == '+' ? "added" : "subtracted");
}
bool hintVerbFits(const Case& c, const std::string& verb) {
    return verb == (c.sign == '+' ? "added" : "taken away");
}
bool isReply(const Case& c, Q value) {
    return c.replyValue && *c.replyValue == value;
}

// The wholes named by W (groups from `at`), checked against the problem:
// one whole number named where only one number has one (the second only in
// a sum), both worked out where both have one. Yields their value.
std::optional<Q> wholes(const Case& c, const Groups& g, std::size_t at) {
    const std::int64_t wa = wholeOf(c.a);
    const std::int64_t wb = wholeOf(c.b);
    if (!g[at].empty()) {
        const Q named = v(g[at]);
        const bool onlyFirst = wa != 0 && wb == 0 && named == Q(wa);
        const bool onlySecond = wa == 0 && wb != 0 && c.sign == '+' && named == Q(wb);
        return onlyFirst || onlySecond ? std::optional<Q>(named) : std::nullopt;
    }
    const bool both = wa != 0 && wb != 0 && v(g[at + 1]) == Q(wa) && g[at + 2][0] == c.sign &&
                      v(g[at + 3]) == Q(wb) &&
                      isEquation(g[at + 1], g[at + 2], g[at + 3], g[at + 4]);
    return both ? std::optional<Q>(v(g[at + 4])) : std::nullopt;
}

// "the fraction 1/4" or "the fractions 1/4 and 1/2": exactly the fraction
// parts there are, in order.
bool fractionsNamed(const Case& c, const std::string& first, const std::string& second) {
    std::vector<std::string> parts;
    for (const Q operand : {c.a, c.b}) {
        if (fractionPartOf(operand).n != 0) {
            parts.push_back(canonical(Q(std::abs(fractionPartOf(operand).n), operand.d)));
        }
    }
    std::vector<std::string> named = {first};
    if (!second.empty()) {
        named.push_back(second);
    }
    return parts == named;
}

bool isExample(const Case& c, const std::string& text) {
    return numberValue(text) && !(v(text) == c.answer());
}

std::string shown(const std::string& typed) {
    std::string safe;
    for (const char ch : typed.substr(0, 24)) {
        safe += ch;  // the table's replies are plain ASCII
    }
    return safe + (typed.size() > 24 ? "..." : "");
}
std::string trimmedFront(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? "" : text.substr(start);
}
// "I read only X of Y": Y is the reply, and X is where it starts.
bool readOnly(const Case& c, const std::string& read, const std::string& reply) {
    return reply == shown(c.reply) && trimmedFront(c.reply).starts_with(read) &&
           trimmedFront(c.reply).size() > read.size();
}
std::string afterRead(const Case& c, const std::string& read) {
    return trimmedFront(c.reply).substr(read.size());
}

// The fraction part of a reply typed as "n/d" or "w n/d", its top without
// its sign, as typed: none for a whole number.
struct TypedParts {
    std::int64_t top = 0;
    std::int64_t bottom = 1;
};
std::optional<TypedParts> typedParts(const Case& c) {
    std::smatch match;
    const std::string typed = c.reply;
    if (!std::regex_match(typed, match, std::regex(R"(\s*(?:-?\d+ )?-?(\d+)/(\d+)\s*)"))) {
        return std::nullopt;
    }
    return TypedParts{std::stoll(match[1]), std::stoll(match[2])};
}

// Whether the reply as typed can be a fraction over this bottom number:
// a whole number, over it, or in lowest terms.
bool typedOver(const Case& c, std::int64_t bottom) {
    const auto typed = typedParts(c);
    return !typed || typed->bottom == bottom || std::gcd(typed->top, typed->bottom) == 1;
}

// The bottom number of the problem a reply kept with the tops added or
// taken away as they are, where the other bottom number goes into it (8
// for 3/4 + 7/8 answered 10/8); 0 for none. Tops that come to 0 could have
// been kept over either bottom number.
std::int64_t keptBottomFittingBoth(const Case& c) {
    const std::int64_t tops = c.sign == '+' ? c.a.n + c.b.n : c.a.n - c.b.n;
    for (const auto& [kept, other] : {std::pair{c.a.d, c.b.d}, std::pair{c.b.d, c.a.d}}) {
        if (c.a.d != c.b.d && kept % other == 0 && isReply(c, Q(tops, kept)) &&
            typedOver(c, kept)) {
            return kept;
        }
    }
    return 0;
}

// The first number after a borrow: one whole fewer, the fraction past 1.
bool isBorrowed(const Case& c, const std::string& text) {
    const std::int64_t left = wholeOf(c.a) - 1;
    const bool wholeShown = left == 0 ? text.find(' ') == std::string::npos
                                      : text.starts_with(std::to_string(left) + " ");
    return wholeShown && v(text) == c.a &&
           !(fractionPartOf(v(text) - Q(left)) == v(text) - Q(left));
}

std::vector<Rule> makeRules() {
    std::vector<Rule> rules;
    const auto add = [&](const std::string& pattern, auto holds) {
        rules.push_back({std::regex(pattern), holds});
    };
    // ---- What went wrong
    add("It looks like you (added|subtracted) the tops and the bottoms of " + N + " and " + N +
            " on their own: " + N + " " + S + " " + N + " = " + N + " and " + N + " " + S + " " +
            N + " = " + N + R"(, which makes (-?\d+)/(\d+))",
        [](const Case& c, const Groups& g, State&) {
            return verbFits(c, g[1]) && g[2] == improper(c.a) && g[3] == improper(c.b) &&
                   v(g[4]) == Q(c.a.n) && v(g[6]) == Q(c.b.n) && v(g[8]) == Q(c.a.d) &&
                   v(g[10]) == Q(c.b.d) && g[5][0] == c.sign && g[9][0] == c.sign &&
                   isEquation(g[4], g[5], g[6], g[7]) && isEquation(g[8], g[9], g[10], g[11]) &&
                   g[12] == g[7] && g[13] == g[11] && v(g[13]) != Q(0) && std::stoll(g[13]) > 0 &&
                   isReply(c, Q(std::stoll(g[12]), std::stoll(g[13]))) &&
                   typedOver(c, std::stoll(g[13]));
        });
    add("It looks like you (added|subtracted) the tops and the bottoms of the fractions " + N +
            " and " + N + " on their own: " + N + " " + S + " " + N + " = " + N + " and " + N +
            " " + S + " " + N + " = " + N + R"(, which makes (-?\d+)/(\d+), and with )" + W +
            " that gives " + N,
        [](const Case& c, const Groups& g, State&) {
            const Q fa = fractionPartOf(c.a);
            const Q fb = fractionPartOf(c.b);
            const auto w = wholes(c, g, 14);
            return verbFits(c, g[1]) && fa.n != 0 && fb.n != 0 && v(g[2]) == fa && v(g[3]) == fb &&
                   v(g[4]) == Q(fa.n) && v(g[6]) == Q(fb.n) && v(g[8]) == Q(fa.d) &&
                   v(g[10]) == Q(fb.d) && g[5][0] == c.sign && g[9][0] == c.sign &&
                   isEquation(g[4], g[5], g[6], g[7]) && isEquation(g[8], g[9], g[10], g[11]) &&
                   g[12] == g[7] && g[13] == g[11] && std::stoll(g[13]) > 0 && w &&
                   v(g[19]) == *w + Q(std::stoll(g[12]), std::stoll(g[13])) &&
                   isReply(c, v(g[19])) && g[19] == trimmedFront(c.reply) &&
                   typedOver(c, std::stoll(g[13]));
        });
    add(R"(Fractions need the same bottom number \(denominator\) first; then only the tops are (added|subtracted))",
        [](const Case& c, const Groups& g, State&) { return verbFits(c, g[1]) && c.a.d != c.b.d; });
    add(R"(Both fractions already have the same bottom number \(denominator\), (\d+): keep it, and (add|take away) only the tops)",
        [](const Case& c, const Groups& g, State&) {
            return c.a.d == c.b.d && std::stoll(g[1]) == c.a.d &&
                   g[2] == (c.sign == '+' ? "add" : "take away");
        });
    add("It looks like you (worked out|kept) only " + W + " and left out the fractions? " + N +
            "(?: and " + N + ")?",
        [](const Case& c, const Groups& g, State&) {
            const auto w = wholes(c, g, 2);
            const bool plural = g[2].empty();
            return w && (g[1] == "worked out") == plural && fractionsNamed(c, g[7], g[8]) &&
                   isReply(c, *w);
        });
    add("It looks like you (added|subtracted) the tops of " + N + " and " + N + ", " + N + " " + S +
            " " + N + " = " + N + R"(, and kept the bottom number (\d+))",
        [](const Case& c, const Groups& g, State& state) {
            state.kept = std::stoll(g[8]);
            return verbFits(c, g[1]) && g[2] == improper(c.a) && g[3] == improper(c.b) &&
                   v(g[4]) == Q(c.a.n) && v(g[6]) == Q(c.b.n) && g[5][0] == c.sign &&
                   isEquation(g[4], g[5], g[6], g[7]) && c.a.d != c.b.d &&
                   (state.kept == c.a.d || state.kept == c.b.d) &&
                   isReply(c, Q(std::stoll(g[7]), state.kept)) && typedOver(c, state.kept);
        });
    add(R"((\d+) fits both fractions, but )" + N + R"( has to be written over (\d+) first: )" + N +
            " = " + N,
        [](const Case& c, const Groups& g, State& state) {
            const Q other = state.kept == c.a.d ? c.b : c.a;
            const Q written = v(g[5]);
            return std::stoll(g[1]) == state.kept && std::stoll(g[3]) == state.kept &&
                   g[2] == improper(other) && g[4] == g[2] && state.kept % other.d == 0 &&
                   written == other && g[5].ends_with("/" + g[1]);
        });
    add(R"(But (\d+) does not fit both fractions: )" + N + R"( cannot be written over (\d+))",
        [](const Case& c, const Groups& g, State& state) {
            const Q other = state.kept == c.a.d ? c.b : c.a;
            return std::stoll(g[1]) == state.kept && std::stoll(g[3]) == state.kept &&
                   g[2] == improper(other) && state.kept % other.d != 0;
        });
    add("Give both fractions the same denominator first",
        [](const Case&, const Groups&, State& state) { return state.kept != 0; });
    add("It looks like you took the smaller fraction from the bigger one, " + N + " - " + N +
            " = " + N + ", and with " + W + " got " + N,
        [](const Case& c, const Groups& g, State&) {
            const auto w = wholes(c, g, 4);
            // Both are fractions: the first number has one.
            return c.sign == '-' && fractionPartOf(c.a).n != 0 && v(g[1]) == fractionPartOf(c.b) &&
                   v(g[2]) == fractionPartOf(c.a) && v(g[2]) < v(g[1]) &&
                   isEquation(g[1], "-", g[2], g[3]) && w && v(g[9]) == *w + v(g[3]) &&
                   isReply(c, v(g[9]));
        });
    add("But " + N + " is smaller than " + N + ", so borrow 1 from the whole number first",
        [](const Case& c, const Groups& g, State&) {
            return c.sign == '-' && fractionPartOf(c.a).n != 0 && v(g[1]) == fractionPartOf(c.a) &&
                   v(g[2]) == fractionPartOf(c.b) && v(g[1]) < v(g[2]) && wholeOf(c.a) >= 1;
        });
    add("It looks like you wrote down " + N + " instead of taking it away, and with " + W +
            " got " + N,
        [](const Case& c, const Groups& g, State&) {
            const auto w = wholes(c, g, 2);
            return c.sign == '-' && v(g[1]) == fractionPartOf(c.b) && w &&
                   v(g[7]) == *w + v(g[1]) && isReply(c, v(g[7]));
        });
    add(R"((\d+) has no fraction part to take )" + N +
            " from, so borrow 1 from the whole number first",
        [](const Case& c, const Groups& g, State&) {
            return c.sign == '-' && v(g[1]) == c.a && c.a.d == 1 && v(g[2]) == fractionPartOf(c.b);
        });
    const std::string wrongSign = "Your answer is the right size, but it has the wrong sign: ";
    add(wrongSign + "both numbers are above zero, so their sum is above zero too",
        [](const Case& c, const Groups&, State&) {
            return c.sign == '+' && Q(0) < c.a && Q(0) < c.b &&
                   isReply(c, Q(-c.answer().n, c.answer().d));
        });
    add(wrongSign + N + " is (more|less) than " + N +
            ", so taking it away leaves (less|more) than zero",
        [](const Case& c, const Groups& g, State&) {
            const bool more = g[2] == "more";
            const Q answer = c.answer();
            return c.sign == '-' && v(g[1]) == c.b && v(g[3]) == c.a &&
                   (more ? c.a < c.b : c.b < c.a) && g[4] == (more ? "less" : "more") &&
                   (more ? answer < Q(0) : Q(0) < answer) && isReply(c, Q(-answer.n, answer.d));
        });
    const std::string rightValue = "Your answer has the right value, well done! But ";
    add(rightValue +
            R"(in (\d+)/(\d+) the top is bigger than the bottom: turn it into a mixed number, )" +
            N,
        [](const Case& c, const Groups& g, State&) {
            const auto typed = typedParts(c);
            return isReply(c, c.answer()) && c.answer().d != 1 && typed &&
                   typed->top == std::stoll(g[1]) && typed->bottom == std::stoll(g[2]) &&
                   typed->top > typed->bottom && g[3] == canonical(c.answer());
        });
    add(rightValue +
            R"(both numbers of (\d+)/(\d+) divide by (\d+), so it is not in lowest terms: write )" +
            N,
        [](const Case& c, const Groups& g, State&) {
            const auto typed = typedParts(c);
            const std::int64_t by = std::stoll(g[3]);
            return isReply(c, c.answer()) && typed && typed->top == std::stoll(g[1]) &&
                   typed->bottom == std::stoll(g[2]) && typed->top < typed->bottom && by > 1 &&
                   typed->top % by == 0 && typed->bottom % by == 0 && g[4] == canonical(c.answer());
        });
    add(rightValue + N + " is a whole number written as a fraction: write it as " + N,
        [](const Case& c, const Groups& g, State&) {
            const auto typed = typedParts(c);
            return isReply(c, c.answer()) && c.answer().d == 1 && typed &&
                   g[1] == trimmedFront(c.reply) && g[2] == canonical(c.answer());
        });
    add("Your answer has the right value, well done! But it is not written the way we want: as "
        "a mixed number in lowest terms, that is " +
            N,
        [](const Case& c, const Groups& g, State&) {
            return isReply(c, c.answer()) && g[1] == canonical(c.answer());
        });
    add(R"(Also, in (\d+)/(\d+) the top is bigger than the bottom, so your answer is not a mixed number)",
        [](const Case& c, const Groups& g, State& state) {
            const auto typed = typedParts(c);
            state.formNamed = true;
            return typed && typed->top == std::stoll(g[1]) && typed->bottom == std::stoll(g[2]) &&
                   typed->top > typed->bottom && c.replyValue && c.replyValue->d != 1;
        });
    add(R"(Also, both numbers of (\d+)/(\d+) divide by (\d+), so your answer is not in lowest terms)",
        [](const Case& c, const Groups& g, State& state) {
            const auto typed = typedParts(c);
            const std::int64_t by = std::stoll(g[3]);
            state.formNamed = true;
            return typed && typed->top == std::stoll(g[1]) && typed->bottom == std::stoll(g[2]) &&
                   typed->top < typed->bottom && by > 1 && typed->top % by == 0 &&
                   typed->bottom % by == 0;
        });
    add("Also, " + N + " is a whole number written as a fraction",
        [](const Case& c, const Groups& g, State& state) {
            state.formNamed = true;
            return typedParts(c) && c.replyValue && c.replyValue->d == 1 &&
                   g[1] == trimmedFront(c.reply);
        });
    add("Not quite", [](const Case& c, const Groups&, State&) {
        const auto typed = typedParts(c);
        return !isReply(c, c.answer()) && !(typed && typed->bottom == 0);
    });
    add("Here is how to work it out", [](const Case&, const Groups&, State&) { return true; });
    // ---- The working
    add("Write each number as a fraction: " + N + " (stays|=) " + N + ", and " + N + " (stays|=) " +
            N,
        [](const Case& c, const Groups& g, State&) {
            const auto form = [](Q q, const std::string& mixed, const std::string& verb,
                                 const std::string& fraction) {
                return mixed == canonical(q) && fraction == improper(q) &&
                       (verb == "stays") == (mixed == fraction);
            };
            return form(c.a, g[1], g[2], g[3]) && form(c.b, g[4], g[5], g[6]) &&
                   !(c.a.d == 1 && c.b.d == 1);
        });
    add(R"(Both fractions already have the denominator (\d+))",
        [](const Case& c, const Groups& g, State&) {
            return c.a.d == c.b.d && std::stoll(g[1]) == c.a.d;
        });
    add(R"(The least common denominator of (\d+) and (\d+) is (\d+): )" + N + " = " + N + " and " +
            N + " = " + N,
        [](const Case& c, const Groups& g, State&) {
            const std::int64_t lcd = std::stoll(g[3]);
            return std::stoll(g[1]) == c.a.d && std::stoll(g[2]) == c.b.d &&
                   lcd == std::lcm(c.a.d, c.b.d) && v(g[4]) == v(g[5]) && v(g[6]) == v(g[7]) &&
                   g[5].ends_with("/" + g[3]) && g[7].ends_with("/" + g[3]);
        });
    add(N + " " + S + " " + N + " = " + N, [](const Case& c, const Groups& g, State& state) {
        state.lastResult = v(g[4]);
        return g[2][0] == c.sign && v(g[1]) == c.a && v(g[3]) == c.b &&
               isEquation(g[1], g[2], g[3], g[4]);
    });
    const auto reduction = [](const Groups& g) {
        const std::int64_t by = std::stoll(g[1]);
        const auto before = numberValue(g[2]);
        const auto after = numberValue(g[3]);
        const std::size_t slash = g[2].find('/');
        if (!before || !after || slash == std::string::npos || by < 2) {
            return false;
        }
        const std::int64_t top = std::stoll(g[2].substr(0, slash));
        const std::int64_t bottom = std::stoll(g[2].substr(slash + 1));
        return top % by == 0 && bottom % by == 0 &&
               g[3] == std::to_string(top / by) + "/" + std::to_string(bottom / by) &&
               std::gcd(top / by, bottom / by) == 1;
    };
    add(R"(In lowest terms \(divide top and bottom by (\d+)\): )" + N + " = " + N,
        [reduction](const Case&, const Groups& g, State& state) {
            state.lastResult = v(g[3]);
            return reduction(g);
        });
    add("As a mixed number, " + N + " is " + N, [](const Case&, const Groups& g, State& state) {
        state.lastResult = v(g[2]);
        return v(g[1]) == v(g[2]) && g[2] == canonical(v(g[2]));
    });
    add(N + " is smaller than " + N + ", so borrow 1 from the whole number: " + N + " = " + N,
        [](const Case& c, const Groups& g, State&) {
            return fractionPartOf(c.a).n != 0 && v(g[1]) < v(g[2]) &&
                   v(g[1]) == fractionPartOf(c.a) && v(g[2]) == fractionPartOf(c.b) &&
                   v(g[3]) == c.a && isBorrowed(c, g[4]);
        });
    add(R"((\d+) has no fraction part, so borrow 1 from it: )" + N + " = " + N,
        [](const Case& c, const Groups& g, State&) {
            return c.a.d == 1 && v(g[1]) == c.a && g[2] == g[1] && isBorrowed(c, g[3]);
        });
    add("Take away the whole numbers and the fractions apart: " + N + " - " + N + " = " + N,
        [](const Case& c, const Groups& g, State& state) {
            state.lastResult = v(g[3]);
            return c.sign == '-' && v(g[1]) == c.a && v(g[2]) == c.b &&
                   isEquation(g[1], "-", g[2], g[3]);
        });
    add(R"(In lowest terms \(divide top and bottom by (\d+)\): )" + N + " = " + N +
            ", so the answer is " + N,
        [reduction](const Case& c, const Groups& g, State& state) {
            state.lastResult = v(g[4]);
            return reduction(g) && g[4] == canonical(c.answer()) &&
                   v(g[4]) == Q(wholeOf(c.answer())) + v(g[3]);
        });
    // ---- Hints, before a second try: each aimed at what the reply shows
    add("Hint: the tops and the bottoms of " + N + " and " + N +
            " are not (added|taken away) on their own",
        [](const Case& c, const Groups& g, State&) {
            const std::int64_t s = c.sign == '+' ? 1 : -1;
            const std::int64_t bottoms = c.a.d + s * c.b.d;
            return g[1] == improper(c.a) && g[2] == improper(c.b) && hintVerbFits(c, g[3]) &&
                   bottoms > 0 && isReply(c, Q(c.a.n + s * c.b.n, bottoms)) &&
                   typedOver(c, bottoms);
        });
    add("Hint: the tops and the bottoms of the fractions " + N + " and " + N +
            " are not (added|taken away) on their own",
        [](const Case& c, const Groups& g, State&) {
            const Q fa = fractionPartOf(c.a);
            const Q fb = fractionPartOf(c.b);
            const std::int64_t s = c.sign == '+' ? 1 : -1;
            const std::int64_t bottoms = fa.d + s * fb.d;
            const Q wholes = apply(Q(wholeOf(c.a)), c.sign, Q(wholeOf(c.b)));
            return fa.n != 0 && fb.n != 0 && v(g[1]) == fa && v(g[2]) == fb &&
                   hintVerbFits(c, g[3]) && bottoms > 0 &&
                   isReply(c, wholes + Q(fa.n + s * fb.n, bottoms)) && typedOver(c, bottoms);
        });
    add("Once the bottom numbers \\(denominators\\) match, only the tops are (added|taken away)",
        [](const Case& c, const Groups& g, State&) {
            return hintVerbFits(c, g[1]) && c.a.d != c.b.d;
        });
    add(R"(Both already have the bottom number \(denominator\) (\d+), so keep it and (add|take away) only the tops)",
        [](const Case& c, const Groups& g, State&) {
            return c.a.d == c.b.d && std::stoll(g[1]) == c.a.d &&
                   g[2] == (c.sign == '+' ? "add" : "take away");
        });
    add("Hint: " + N + " and " + N +
            R"( have different bottom numbers \(denominators\), (\d+) and (\d+))",
        [](const Case& c, const Groups& g, State&) {
            const std::int64_t tops = c.sign == '+' ? c.a.n + c.b.n : c.a.n - c.b.n;
            const bool kept = (isReply(c, Q(tops, c.a.d)) && typedOver(c, c.a.d)) ||
                              (isReply(c, Q(tops, c.b.d)) && typedOver(c, c.b.d));
            return g[1] == improper(c.a) && g[2] == improper(c.b) && c.a.d != c.b.d &&
                   std::stoll(g[3]) == c.a.d && std::stoll(g[4]) == c.b.d && kept;
        });
    add(R"(Write both fractions over a number that (\d+) and (\d+) both go into first)",
        [](const Case& c, const Groups& g, State&) {
            const bool topsToZero = (c.sign == '+' ? c.a.n + c.b.n : c.a.n - c.b.n) == 0;
            return std::stoll(g[1]) == c.a.d && std::stoll(g[2]) == c.b.d && c.a.d != c.b.d &&
                   (keptBottomFittingBoth(c) == 0 || topsToZero);
        });
    add(R"((\d+) is a number that (\d+) and (\d+) both go into, but )" + N +
            R"( has to be written over (\d+) first)",
        [](const Case& c, const Groups& g, State&) {
            const std::int64_t kept = keptBottomFittingBoth(c);
            const Q other = kept == c.a.d ? c.b : c.a;
            return kept != 0 && std::stoll(g[1]) == kept && std::stoll(g[5]) == kept &&
                   std::stoll(g[2]) == c.a.d && std::stoll(g[3]) == c.b.d &&
                   g[4] == improper(other);
        });
    add("Hint: " + N + " is smaller than " + N + ", so " + N +
            R"( cannot be taken from it: borrow 1 from the whole number (\d+) first)",
        [](const Case& c, const Groups& g, State&) {
            const Q fa = fractionPartOf(c.a);
            const Q fb = fractionPartOf(c.b);
            return c.sign == '-' && fa.n != 0 && v(g[1]) == fa && v(g[2]) == fb && g[3] == g[2] &&
                   fa < fb && std::stoll(g[4]) == wholeOf(c.a) && wholeOf(c.a) > wholeOf(c.b) &&
                   isReply(c, Q(wholeOf(c.a) - wholeOf(c.b)) + (fb - fa));
        });
    add(R"(Hint: (\d+) has no fraction part to take )" + N + " from, so borrow 1 from it first",
        [](const Case& c, const Groups& g, State&) {
            const Q fb = fractionPartOf(c.b);
            return c.sign == '-' && c.a.d == 1 && v(g[1]) == c.a && v(g[2]) == fb && fb.n != 0 &&
                   wholeOf(c.a) > wholeOf(c.b) && isReply(c, Q(wholeOf(c.a) - wholeOf(c.b)) + fb);
        });
    add("Hint: both numbers are above zero, so their sum is above zero too",
        [](const Case& c, const Groups&, State&) {
            return c.sign == '+' && Q(0) < c.a && Q(0) < c.b &&
                   isReply(c, Q(-c.answer().n, c.answer().d));
        });
    add("Hint: " + N + " is (more|less) than " + N +
            ", so taking it away leaves (less|more) than zero",
        [](const Case& c, const Groups& g, State&) {
            const bool more = g[2] == "more";
            const Q answer = c.answer();
            return c.sign == '-' && v(g[1]) == c.b && v(g[3]) == c.a &&
                   (more ? c.a < c.b : c.b < c.a) && g[4] == (more ? "less" : "more") &&
                   isReply(c, Q(-answer.n, answer.d));
        });
    add("Hint: do not leave out the fractions? " + N + "(?: and " + N + ")?",
        [](const Case& c, const Groups& g, State&) {
            return fractionsNamed(c, g[1], g[2]) &&
                   isReply(c, apply(Q(wholeOf(c.a)), c.sign, Q(wholeOf(c.b))));
        });
    const std::string rightValueHint = "Hint: your answer has the right value, but ";
    add(rightValueHint + R"(can both numbers of its fraction be divided by the same number\?)",
        [](const Case& c, const Groups&, State&) {
            const auto typed = typedParts(c);
            return isReply(c, c.answer()) && typed && typed->top < typed->bottom &&
                   std::gcd(typed->top, typed->bottom) > 1;
        });
    add(rightValueHint +
            R"(the top of its fraction is bigger than the bottom: how many wholes are in it\?)",
        [](const Case& c, const Groups&, State&) {
            const auto typed = typedParts(c);
            return isReply(c, c.answer()) && typed && typed->top > typed->bottom;
        });
    add(rightValueHint + "it is a whole number: write it without a fraction",
        [](const Case& c, const Groups&, State&) {
            return isReply(c, c.answer()) && c.answer().d == 1 && typedParts(c).has_value();
        });
    add("Try once more", [](const Case&, const Groups&, State&) { return true; });
    // ---- Replies that are asked again
    add(R"lit("([^"]*)" has the right value, well done! But it is a decimal: write it as a mixed number in lowest terms, like )lit" +
            N,
        [](const Case& c, const Groups& g, State&) {
            return g[1] == shown(c.reply) && isReply(c, c.answer()) &&
                   c.reply.find_first_of(".,") != std::string::npos && isExample(c, g[2]);
        });
    add(R"lit(I read only "([^"]*)" of "([^"]*)": a decimal (point|comma) is not part of a mixed number)lit",
        [](const Case& c, const Groups& g, State&) {
            const std::string rest = afterRead(c, g[1]);
            return readOnly(c, g[1], g[2]) && rest.size() > 1 &&
                   rest[0] == (g[3] == "point" ? '.' : ',') &&
                   std::isdigit(static_cast<unsigned char>(rest[1])) != 0;
        });
    add(R"lit(I read only "([^"]*)" of "([^"]*)": a fraction has no space before its /)lit",
        [](const Case& c, const Groups& g, State&) {
            const std::string rest = afterRead(c, g[1]);
            return readOnly(c, g[1], g[2]) && std::regex_search(rest, std::regex(R"([ \t]/)"));
        });
    add(R"lit(I read only "([^"]*)" of "([^"]*)": write the number alone, with nothing after it)lit",
        [](const Case& c, const Groups& g, State&) {
            return readOnly(c, g[1], g[2]) && numberValue(g[1]).has_value() &&
                   !trimmedFront(afterRead(c, g[1])).empty();
        });
    add(R"lit(I cannot read "([^"]*)" as one number: a minus sign goes only in front, like )lit" +
            N + ", and between the whole number and the fraction goes a space, like " + N,
        [](const Case& c, const Groups& g, State&) {
            const std::string typed = trimmedFront(c.reply);
            const std::size_t inner = typed.find_first_of("+-", 1);
            return g[1] == shown(c.reply) && inner != std::string::npos && v(g[2]) < Q(0) &&
                   isExample(c, g[2]) && isExample(c, g[3]) && g[3].find(' ') != std::string::npos;
        });
    add("Write a mixed number like " + N + ", a fraction like " + N + " or a whole number like " +
            N,
        [](const Case& c, const Groups& g, State&) {
            return isExample(c, g[1]) && isExample(c, g[2]) && isExample(c, g[3]) &&
                   g[1] == canonical(v(g[1])) && g[1].find(' ') != std::string::npos &&
                   g[2] == canonical(v(g[2])) && g[2].find('/') != std::string::npos &&
                   g[3] == canonical(v(g[3])) && v(g[3]).d == 1;
        });
    add(N + R"( has 0 as its bottom number \(denominator\), and a fraction's bottom number can never be 0)",
        [](const Case& c, const Groups& g, State&) {
            const auto typed = typedParts(c);
            return typed && typed->bottom == 0 && g[1] == trimmedFront(c.reply);
        });
    add("That is not a number the drill can read", [](const Case& c, const Groups&, State&) {
        return !c.replyValue &&
               !std::regex_search(trimmedFront(c.reply), std::regex(R"(^[+-]?\d)"));
    });
    add("Put a minus sign in front for less than zero, like " + N,
        [](const Case& c, const Groups& g, State&) {
            return v(g[1]) < Q(0) && isExample(c, g[1]);
        });
    add("Here is the same problem again", [](const Case&, const Groups&, State&) { return true; });
    return rules;
}

// The explanation's sentences: its lines joined again where they were
// broken, cut at each full stop that ends a sentence.
std::vector<std::string> sentencesOf(const std::string& text, std::string& fault) {
    if (!text.ends_with("\n\n")) {
        fault = "no blank line at the end";
        return {};
    }
    std::string joined;
    std::size_t start = 0;
    while (start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (!line.starts_with("    ") || line.size() > 76) {
            fault = "a line not indented, or too long: " + line;
            return {};
        }
        joined += (joined.empty() ? "" : " ") + line.substr(4);
        start = end + 1;
    }
    // A sentence ends at a full stop, or at a question mark, which it keeps.
    const auto nextStop = [&](std::size_t from) {
        return std::min(joined.find(". ", from), joined.find("? ", from));
    };
    std::vector<std::string> sentences;
    std::size_t from = 0;
    for (std::size_t stop = nextStop(0); stop != std::string::npos; stop = nextStop(from)) {
        sentences.push_back(joined.substr(from, stop - from + (joined[stop] == '?' ? 1 : 0)));
        from = stop + 2;
    }
    if (!joined.ends_with(".")) {
        fault = "no full stop at the end";
        return {};
    }
    sentences.push_back(joined.substr(from, joined.size() - 1 - from));
    return sentences;
}

// Whether a mistake of value is named: each such sentence starts so.
bool namesAValueMistake(const std::vector<std::string>& sentences) {
    return std::any_of(sentences.begin(), sentences.end(), [](const std::string& sentence) {
        return sentence.starts_with("It looks like you") ||
               sentence.starts_with("Your answer is the right size");
    });
}

// Whether a wrong reply as typed breaks the form asked for, as a number of
// its own value: improper, not in lowest terms, or a whole over a bottom.
bool hasFormError(const Case& c) {
    const auto typed = typedParts(c);
    if (!typed || !c.replyValue || *c.replyValue == c.answer() || typed->bottom == 0) {
        return false;
    }
    return c.replyValue->d == 1 || typed->top >= typed->bottom ||
           std::gcd(typed->top, typed->bottom) != 1;
}

// Every fault found in what the drill said for the case: empty when every
// sentence is known and true.
std::string faultsIn(const Case& c, const std::string& text, bool working) {
    static const std::vector<Rule> rules = makeRules();
    std::string fault;
    const std::vector<std::string> sentences = sentencesOf(text, fault);
    State state;
    for (const std::string& sentence : sentences) {
        bool known = false;
        for (const Rule& rule : rules) {
            std::smatch match;
            if (std::regex_match(sentence, match, rule.pattern)) {
                Groups groups(match.begin(), match.end());
                if (!rule.holds(c, groups, state)) {
                    fault += "false: \"" + sentence + "\"\n";
                }
                known = true;
                break;
            }
        }
        if (!known) {
            fault += "unknown: \"" + sentence + "\"\n";
        }
    }
    if (namesAValueMistake(sentences) && hasFormError(c) && !state.formNamed) {
        fault += "a form error of the reply not named\n";
    }
    if (working && !(state.lastResult && *state.lastResult == c.answer())) {
        fault += "the working does not end at the answer\n";
    }
    return fault;
}

// What a hint must not name, beside what faultsIn checks: any form of the
// answer (mixed, improper, its fraction part) or a common denominator that
// is not one of the problem's bottom numbers; the problem's own numbers may
// be named.
std::string leaksIn(const Case& c, const std::string& text) {
    std::set<std::string> own;
    for (const Q operand : {c.a, c.b}) {
        const Q part = fractionPartOf(operand);
        for (const std::string& form :
             {canonical(operand), improper(operand), canonical(Q(std::abs(part.n), part.d)),
              std::to_string(wholeOf(operand)), std::to_string(operand.d),
              std::to_string(operand.n)}) {
            own.insert(form);
        }
    }
    const Q answer = c.answer();
    const Q answerPart = Q(std::abs(fractionPartOf(answer).n), answer.d);
    static const std::regex number(N);
    std::string leaks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        const std::string token = it->str();
        if (own.contains(token)) {
            continue;
        }
        const Q value = v(token);
        const bool isFractionToken = token.find('/') != std::string::npos;
        if (value == answer || (isFractionToken && answerPart.n != 0 && value == answerPart)) {
            leaks += "a number of the answer: " + token + "\n";
        } else if (!isFractionToken && value.d == 1 && value.n > 0 && value.n % c.a.d == 0 &&
                   value.n % c.b.d == 0) {
            leaks += "a common denominator not of the problem: " + token + "\n";
        }
    }
    return leaks;
}

// Every fault of a hint: a sentence unknown or false, or a number it must
// not name.
std::string hintFaultsIn(const Case& c, const std::string& text) {
    return faultsIn(c, text, false) + leaksIn(c, text);
}

// ---- The cases

Problem asProblem(Q a, char sign, Q b) {
    return problemOf({static_cast<std::int32_t>(a.n), static_cast<std::int32_t>(a.d)}, sign,
                     {static_cast<std::int32_t>(b.n), static_cast<std::int32_t>(b.d)});
}

std::string decimal(Q q, char mark) {
    if (q.n < 0) {
        return "-" + decimal(Q(-q.n, q.d), mark);
    }
    std::string digits = std::to_string(q.n / q.d) + mark;
    std::int64_t rest = q.n % q.d;
    for (int i = 0; i < 3; ++i) {
        rest *= 10;
        digits += static_cast<char>('0' + rest / q.d);
        rest %= q.d;
    }
    return digits;
}

struct Reply {
    std::string typed;
    std::optional<Q> value;
};

// Typical replies to a problem, right and wrong, typed as a learner would.
std::vector<Reply> typicalReplies(Q a, char sign, Q b) {
    const Q answer = apply(a, sign, b);
    const Q fa = fractionPartOf(a);
    const Q fb = fractionPartOf(b);
    std::vector<Reply> replies;
    const auto number = [&](Q q) { replies.push_back({canonical(q), q}); };
    const auto topsOver = [&](std::int64_t top, std::int64_t bottom, Q wholes) {
        if (bottom != 0) {
            number(wholes + Q(top, bottom));
        }
    };
    const std::int64_t s = sign == '+' ? 1 : -1;
    number(answer);
    replies.push_back({improper(answer), answer});
    replies.push_back({std::to_string(answer.n * 2) + "/" + std::to_string(answer.d * 2), answer});
    topsOver(a.n + s * b.n, a.d + s * b.d, Q(0));
    topsOver(fa.n + s * fb.n, fa.d + s * fb.d, apply(Q(wholeOf(a)), sign, Q(wholeOf(b))));
    number(apply(Q(wholeOf(a)), sign, Q(wholeOf(b))));
    topsOver(a.n + s * b.n, a.d, Q(0));
    topsOver(a.n + s * b.n, b.d, Q(0));
    number(Q(wholeOf(a) - wholeOf(b)) + (fb - fa));
    number(Q(-answer.n, answer.d));
    number(apply(b, sign, a));
    number(answer + Q(1));
    number(answer + Q(1, answer.d + 1));
    number(Q(0));
    replies.push_back({decimal(answer, '.'), typedValue(decimal(answer, '.'))});
    replies.push_back({decimal(answer, ','), typedValue(decimal(answer, ','))});
    if (answer.d == 2 || answer.d == 4 || answer.d == 5 || answer.d == 1) {
        std::string exact = decimal(answer, '.');
        while (exact.ends_with('0')) {
            exact.pop_back();
        }
        replies.push_back({exact + (exact.ends_with('.') ? "0" : ""), answer});
    }
    const std::string whole = std::to_string(wholeOf(answer));
    const std::string part = canonical(Q(std::abs(fractionPartOf(answer).n), answer.d));
    if (fractionPartOf(answer).n != 0 && wholeOf(answer) != 0) {
        const std::string top = part.substr(0, part.find('/'));
        const std::string bottom = part.substr(part.find('/') + 1);
        replies.push_back({whole + " " + top + " /" + bottom, std::nullopt});
        replies.push_back({whole + "-" + part, std::nullopt});
    }
    replies.push_back({canonical(answer) + " and more", std::nullopt});
    replies.push_back({canonical(answer) + ".", std::nullopt});
    replies.push_back({"  " + canonical(answer + Q(1)) + " x", std::nullopt});
    replies.push_back({"abc", std::nullopt});
    replies.push_back({std::to_string(answer.n) + "/0", std::nullopt});
    return replies;
}

// What the drill says to the reply when it explains, and whether that
// includes the working.
std::optional<std::pair<std::string, bool>> drillSays(const Problem& problem,
                                                      const std::string& reply) {
    const ReplyAnalysis analysis = analyseReply(problem, reply, CutShortReplies::kAskedAgain);
    if (analysis.verdict == Verdict::kCutShort) {
        return std::pair{cutShortText(problem, analysis, reply), false};
    }
    if (analysis.verdict == Verdict::kNotANumber) {
        return std::pair{
            analysis.zeroDenominator ? zeroBottomText(problem, analysis) : howToTypeText(problem),
            false};
    }
    if (analysis.verdict == Verdict::kRight) {
        return std::nullopt;
    }
    return std::pair{explanationText(problem, analysis), true};
}

// The hint the drill gives for the reply, if it is a first reply judged
// wrong and there is one.
std::optional<std::string> drillHints(const Problem& problem, const std::string& reply) {
    return hintText(problem, analyseReply(problem, reply, CutShortReplies::kAskedAgain));
}

TEST(ExplanationClaimsTest, EverySentenceHoldsForManySeededProblemsAndTypicalReplies) {
    const ProblemSettings settings[] = {
        {1, 10, Operations::kBoth, false, {}},
        {1, 10, Operations::kAddOnly, false, {}},
        {1, 10, Operations::kSubtractOnly, false, {}},
        {1, 10, Operations::kBoth, true, {}},
        {2, 12, Operations::kBoth, false, {}},
        {1, 20, Operations::kSubtractOnly, false, {}},
        {11, 20, Operations::kBoth, false, {}},
        {1, 5, Operations::kBoth, false, {}},
        {1, 3, Operations::kSubtractOnly, true, {}},
        {1, 99, Operations::kBoth, false, {}},
    };
    std::set<std::string> firstWordsSeen;
    std::set<std::string> hintsSeen;
    int checked = 0;
    for (const ProblemSettings& setting : settings) {
        RandomSource random;
        random.seed(2026);
        ProblemGenerator generator(random, setting);
        Problem drawn = generator.next();
        for (int i = 0; i < 150; ++i, drawn = generator.next()) {
            const Q a(drawn.first.numerator, drawn.first.denominator);
            const Q b(drawn.second.numerator, drawn.second.denominator);
            for (const Reply& reply : typicalReplies(a, signOf(drawn.operation), b)) {
                const auto said = drillSays(drawn, reply.typed);
                if (!said) {
                    ASSERT_TRUE(reply.value && *reply.value == apply(a, signOf(drawn.operation), b))
                        << problemText(drawn) << reply.typed;
                    continue;
                }
                const Case c{a, signOf(drawn.operation), b, reply.typed, reply.value};
                const std::string faults = faultsIn(c, said->first, said->second);
                ASSERT_EQ(faults, "")
                    << problemText(drawn) << "answered \"" << reply.typed << "\":\n"
                    << said->first;
                firstWordsSeen.insert(said->first.substr(4, 40));
                ++checked;
                const auto hint = drillHints(drawn, reply.typed);
                if (hint) {
                    ASSERT_EQ(hintFaultsIn(c, *hint), "")
                        << problemText(drawn) << "answered \"" << reply.typed << "\":\n"
                        << *hint;
                    hintsSeen.insert(hint->substr(4, 50));
                }
            }
        }
    }
    // The table reaches every kind of sentence, so none goes unchecked.
    for (const std::string opening :
         {"It looks like you added t", "It looks like you subtrac", "It looks like you worked ",
          "It looks like you kept on", "It looks like you took th", "It looks like you wrote d",
          "Your answer is the right ", "Your answer has the right", "Not quite. Here is how to",
          "I read only \"", "I cannot read \"", "That is not a number the ",
          "1/0 has 0 as its bottom", "\"0.5\" has the right valu"}) {
        EXPECT_TRUE(std::any_of(firstWordsSeen.begin(), firstWordsSeen.end(),
                                [&](const std::string& seen) { return seen.starts_with(opening); }))
            << opening;
    }
    // And every kind of hint.
    for (const std::string opening :
         {"Hint: the tops and the bottoms of 1", "Hint: the tops and the bottoms of t",
          "Hint: 1/2 and", "Hint: 1/", "Hint: 2 has no fraction part",
          "Hint: both numbers are above zero", "Hint: do not leave out the fractions ",
          "Hint: do not leave out the fraction ", "Hint: your answer has the right value, but c",
          "Hint: your answer has the right value, but t",
          "Hint: your answer has the right value, but i"}) {
        EXPECT_TRUE(std::any_of(hintsSeen.begin(), hintsSeen.end(), [&](const std::string& seen) {
            return seen.starts_with(opening);
        })) << opening;
    }
    EXPECT_GT(checked, 10000);
}

// Sentences as the drill shows them: indented, broken between words
// before the 77th column, a blank line after.
std::string shownAsTheDrillDoes(const std::vector<std::string>& sentences) {
    std::string text;
    for (const std::string& sentence : sentences) {
        std::string line = "   ";
        std::size_t from = 0;
        while (from < sentence.size()) {
            std::size_t end = sentence.find(' ', from);
            end = end == std::string::npos ? sentence.size() : end;
            const std::string word = sentence.substr(from, end - from);
            if (line.size() + 1 + word.size() > 76) {
                text += line + "\n";
                line = "   ";
            }
            line += " " + word;
            from = end + 1;
        }
        text += line + "\n";
    }
    return text + "\n";
}

// What the drill once said, and a few more false sentences: each must be
// caught for what is false in it, while the drill's own words for the same
// case pass.
TEST(ExplanationClaimsTest, RejectsFalseSentences) {
    struct Planted {
        Q a;
        char sign;
        Q b;
        std::string reply;
        std::vector<std::string> sentences;
        std::string fault;  // the start of what the checker must say
    };
    const std::vector<std::string> working18 = {
        "Write each number as a fraction: 1/8 stays 1/8, and 2/9 stays 2/9.",
        "The least common denominator of 8 and 9 is 72: 1/8 = 9/72 and 2/9 = 16/72.",
        "9/72 + 16/72 = 25/72.",
    };
    const std::string notFitting =
        "It looks like you added the tops of 5/4 and 1/2, 5 + 1 = 6, and kept the bottom number "
        "4. But 4 does not fit both fractions: 1/2 cannot be written over 4. Give both fractions "
        "the same denominator first.";
    const std::string signTurned =
        "Your answer is the right size, but it has the wrong sign: 1 is more than 2, so taking "
        "it away leaves less than zero.";
    const auto with = [](std::vector<std::string> first, const std::vector<std::string>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    const Planted planted[] = {
        // No whole numbers in 1/8 + 2/9.
        {Q(1, 8), '+', Q(2, 9), "0",
         with({"It looks like you kept only the whole number 0 and left out the fractions 1/8 "
               "and 2/9."},
              working18),
         "false: \"It looks like you kept only"},
        {Q(1, 8), '+', Q(2, 9), "0",
         with({"It looks like you worked out the whole numbers but left out the fractions."},
              working18),
         "unknown: \"It looks like you worked out the whole numbers"},
        // 4 fits 1 1/4 + 1/2.
        {Q(5, 4),
         '+',
         Q(1, 2),
         "1 1/2",
         {notFitting, "Write each number as a fraction: 1 1/4 = 5/4, and 1/2 stays 1/2.",
          "The least common denominator of 4 and 2 is 4: 5/4 = 5/4 and 1/2 = 2/4.",
          "5/4 + 2/4 = 7/4.", "As a mixed number, 7/4 is 1 3/4."},
         "false: \"But 4 does not fit both fractions"},
        // 8 has no fraction to be the smaller one.
        {Q(8),
         '-',
         Q(2, 3),
         "8 2/3",
         {"It looks like you took the smaller fraction from the bigger one, 2/3 - 0 = 2/3, and "
          "with the whole number 8 got 8 2/3.",
          "8 has no fraction part, so borrow 1 from it: 8 = 7 3/3.",
          "Take away the whole numbers and the fractions apart: 7 3/3 - 2/3 = 7 1/3."},
         "false: \"It looks like you took the smaller fraction"},
        // A false step in the working.
        {Q(8),
         '-',
         Q(2, 3),
         "8 2/3",
         {"Not quite. Here is how to work it out.",
          "Write each number as a fraction: 8 = 8/1, and 2/3 stays 2/3.",
          "The least common denominator of 1 and 3 is 3: 8/1 = 24/3 and 2/3 = 2/3.",
          "24/3 - 2/3 = 23/3.", "As a mixed number, 23/3 is 7 2/3."},
         "false: \"24/3 - 2/3 = 23/3\""},
        // The reason for the sign turned round.
        {Q(1),
         '-',
         Q(2),
         "1",
         {signTurned, "Write each number as a fraction: 1 = 1/1, and 2 = 2/1.",
          "Both fractions already have the denominator 1.", "1/1 - 2/1 = -1/1.",
          "As a mixed number, -1/1 is -1."},
         "false: \"Your answer is the right size"},
        // A decimal that is not the answer called the right value.
        {Q(1, 4),
         '+',
         Q(5, 4),
         "1.25",
         {"\"1.25\" has the right value, well done! But it is a decimal: write it as a mixed "
          "number in lowest terms, like 2 1/3. Here is the same problem again."},
         "false: \"\"1.25\" has the right value"},
        // 1/3 + 1/3 have the same bottom number already.
        {Q(1, 3),
         '+',
         Q(1, 3),
         "2/6",
         {"It looks like you added the tops and the bottoms of 1/3 and 1/3 on their own: 1 + 1 "
          "= 2 and 3 + 3 = 6, which makes 2/6. Fractions need the same bottom number "
          "(denominator) first; then only the tops are added."},
         "false: \"Fractions need the same bottom number"},
        // Each form error named for what it is, in the numbers typed.
        {Q(2, 9),
         '+',
         Q(6, 5),
         "64/45",
         {"Your answer has the right value, well done! But both numbers of 64/45 divide by 1, "
          "so it is not in lowest terms: write 1 19/45."},
         "false: \"Your answer has the right value"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "1 3/18",
         {"Your answer has the right value, well done! But in 7/6 the top is bigger than the "
          "bottom: turn it into a mixed number, 1 1/6."},
         "false: \"Your answer has the right value"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "1 3/18",
         {"Your answer has the right value, well done! But both numbers of 2/12 divide by 2, so "
          "it is not in lowest terms: write 1 1/6."},
         "false: \"Your answer has the right value"},
        {Q(1, 2),
         '+',
         Q(7, 2),
         "4/1",
         {"Your answer has the right value, well done! But 8/2 is a whole number written as a "
          "fraction: write it as 4."},
         "false: \"Your answer has the right value"},
        // What the reply says as typed: 0/4 is not the 0/5 of tops over a kept 5.
        {Q(2, 5),
         '-',
         Q(2, 9),
         "0/4",
         {"It looks like you subtracted the tops of 2/5 and 2/9, 2 - 2 = 0, and kept the bottom "
          "number 5. But 5 does not fit both fractions: 2/9 cannot be written over 5. Give both "
          "fractions the same denominator first."},
         "false: \"It looks like you subtracted the tops"},
        // The reply as typed is not silently reduced.
        {Q(9, 7),
         '+',
         Q(2, 3),
         "1 4/10",
         {"It looks like you added the tops and the bottoms of the fractions 2/7 and 2/3 on "
          "their own: 2 + 2 = 4 and 7 + 3 = 10, which makes 4/10, and with the whole number 1 "
          "that gives 1 2/5. Fractions need the same bottom number (denominator) first; then "
          "only the tops are added."},
         "false: \"It looks like you added the tops and the bottoms of the fractions"},
        {Q(10, 9),
         '+',
         Q(1, 9),
         "1 2/18",
         {"It looks like you added the tops and the bottoms of the fractions 1/9 and 1/9 on "
          "their own: 1 + 1 = 2 and 9 + 9 = 18, which makes 2/18, and with the whole number 1 "
          "that gives 1 1/9. Both fractions already have the same bottom number (denominator), "
          "9: keep it, and add only the tops."},
         "false: \"It looks like you added the tops and the bottoms of the fractions"},
        // Two whole numbers are worked as whole numbers.
        {Q(8),
         '-',
         Q(10),
         "18",
         {"Not quite. Here is how to work it out.",
          "Write each number as a fraction: 8 = 8/1, and 10 = 10/1.",
          "Both fractions already have the denominator 1.", "8/1 - 10/1 = -2/1.",
          "As a mixed number, -2/1 is -2."},
         "false: \"Write each number as a fraction"},
        // Every mistake the reply shows is named: value first, then form.
        {Q(4, 7),
         '-',
         Q(9, 7),
         "10/14",
         {"Your answer is the right size, but it has the wrong sign: 1 2/7 is more than 4/7, so "
          "taking it away leaves less than zero."},
         "a form error of the reply not named"},
        // A zero bottom number is not a number to be judged.
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/0",
         {"Not quite. Here is how to work it out.",
          "Write each number as a fraction: 1/2 stays 1/2, and 2/3 stays 2/3.",
          "The least common denominator of 2 and 3 is 6: 1/2 = 3/6 and 2/3 = 4/6.",
          "3/6 + 4/6 = 7/6.", "As a mixed number, 7/6 is 1 1/6."},
         "false: \"Not quite"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/0",
         {"That is not a number the drill can read. Write a mixed number like 2 1/3, a "
          "fraction like 3/4 or a whole number like 5. Here is the same problem again."},
         "false: \"That is not a number"},
        // An example that gives the answer away.
        {Q(1, 3),
         '+',
         Q(2),
         "x",
         {"That is not a number the drill can read. Write a mixed number like 2 1/3, a "
          "fraction like 3/4 or a whole number like 5. Put a minus sign in front for less than "
          "zero, like -1 1/2. Here is the same problem again."},
         "false: \"Write a mixed number like 2 1/3"},
    };
    for (const Planted& p : planted) {
        const Case c{p.a, p.sign, p.b, p.reply, typedValue(p.reply)};
        const std::string text = shownAsTheDrillDoes(p.sentences);
        const bool working = p.sentences.size() > 1;
        EXPECT_TRUE(faultsIn(c, text, working).starts_with(p.fault))
            << faultsIn(c, text, working) << "\nin\n"
            << text;
        const auto said = drillSays(asProblem(p.a, p.sign, p.b), p.reply);
        ASSERT_TRUE(said.has_value()) << text;
        EXPECT_EQ(faultsIn(c, said->first, said->second), "") << said->first;
    }
}

// Hints that give the answer away or are false for the reply: each must be
// caught for what is wrong with it, while the drill's own hint for the same
// case passes.
TEST(ExplanationClaimsTest, RejectsHintsThatGiveTheAnswerOrAreFalseForTheReply) {
    struct Planted {
        Q a;
        char sign;
        Q b;
        std::string reply;
        std::vector<std::string> sentences;
        std::string fault;
    };
    const std::string tops =
        "Hint: the tops and the bottoms of 1/2 and 2/3 are not added on "
        "their own.";
    const std::string borrow =
        "Hint: 1/4 is smaller than 3/4, so 3/4 cannot be taken from it: "
        "borrow 1 from the whole number 3 first.";
    const std::string apart =
        "Hint: 1/2 and 2/3 have different bottom numbers (denominators), "
        "2 and 3.";
    const std::string again = "Try once more.";
    const Planted planted[] = {
        // A number of the answer: mixed, its fraction part, improper.
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/5",
         {tops, "The answer is 1 1/6.", again},
         "a number of the answer: 1 1/6"},
        {Q(13, 4),
         '-',
         Q(7, 4),
         "2 1/2",
         {borrow, "Then 5/4 - 3/4 = 1/2.", again},
         "a number of the answer: 1/2"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "-1 1/6",
         {"Hint: both numbers are above zero, so their sum is above zero too. It is 7/6.", again},
         "a number of the answer: 7/6"},
        // 8 is a number both go into: the reply kept it, without 3/4 over 8.
        {Q(3, 4),
         '+',
         Q(7, 8),
         "10/8",
         {"Hint: 3/4 and 7/8 have different bottom numbers (denominators), 4 and 8. Write both "
          "fractions over a number that 4 and 8 both go into first.",
          again},
         "false: \"Write both fractions over a number"},
        {Q(3, 4),
         '+',
         Q(7, 8),
         "10/8",
         {"Hint: 3/4 and 7/8 have different bottom numbers (denominators), 4 and 8. 8 is a "
          "number that 4 and 8 both go into, but 7/8 has to be written over 8 first.",
          again},
         "false: \"8 is a number that"},
        // A common denominator that is not a bottom number of the problem.
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/2",
         {apart, "Write both fractions over 6 first.", again},
         "a common denominator not of the problem: 6"},
        // False for the reply as typed.
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/5",
         {"Hint: both numbers are above zero, so their sum is above zero too.", again},
         "false: \"Hint: both numbers are above zero"},
        {Q(1, 2), '+', Q(2, 3), "3/2", {tops, again}, "false: \"Hint: the tops and the bottoms"},
        {Q(1, 2), '+', Q(2, 3), "3/5", {apart, again}, "false: \"Hint: 1/2 and 2/3 have"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "3/5",
         {tops + " Both already have the bottom number (denominator) 2, so keep it and add only "
                 "the tops.",
          again},
         "false: \"Both already have"},
        {Q(13, 4),
         '-',
         Q(7, 4),
         "2 1/2",
         {"Hint: 3/4 is smaller than 1/4, so 1/4 cannot be taken from it: borrow 1 from the whole "
          "number 3 first.",
          again},
         "false: \"Hint: 3/4 is smaller"},
        {Q(13, 4),
         '-',
         Q(7, 4),
         "2 1/2",
         {"Hint: 1/4 is smaller than 3/4, so 3/4 cannot be taken from it: borrow 1 from the whole "
          "number 1 first.",
          again},
         "false: \"Hint: 1/4 is smaller"},
        {Q(13, 4),
         '-',
         Q(7, 4),
         "-1 1/2",
         {"Hint: 1 3/4 is more than 3 1/4, so taking it away leaves less than zero.", again},
         "false: \"Hint: 1 3/4 is more"},
        {Q(13, 4),
         '+',
         Q(3, 2),
         "4",
         {"Hint: do not leave out the fractions 1/4 and 1/3.", again},
         "false: \"Hint: do not leave out"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "7/6",
         {"Hint: your answer has the right value, but can both numbers of its fraction be divided "
          "by the same number? Try once more."},
         "false: \"Hint: your answer has the right value, but can"},
        {Q(1, 2),
         '+',
         Q(2, 3),
         "2 2/12",
         {"Hint: your answer has the right value, but it is a whole number: write it without a "
          "fraction.",
          again},
         "false: \"Hint: your answer has the right value, but it is"},
    };
    for (const Planted& p : planted) {
        const Case c{p.a, p.sign, p.b, p.reply, typedValue(p.reply)};
        const std::string text = shownAsTheDrillDoes(p.sentences);
        EXPECT_NE(hintFaultsIn(c, text).find(p.fault), std::string::npos)
            << hintFaultsIn(c, text) << "\nin\n"
            << text;
        const auto hint = drillHints(asProblem(p.a, p.sign, p.b), p.reply);
        if (p.reply == "2 2/12") {
            EXPECT_FALSE(hint.has_value());  // wrong, with no mistake named: no hint
            continue;
        }
        ASSERT_TRUE(hint.has_value()) << text;
        EXPECT_EQ(hintFaultsIn(c, *hint), "") << *hint;
    }
}

}  // namespace
}  // namespace mixdrill

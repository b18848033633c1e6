/*
 * Pulls candidate names, with their line numbers, out of text. A one-pass lexer walks C++ or JSON
 * with a single cursor; its main loop picks a branch by the character there, and the branch moves
 * the cursor past what it handled. A literal is held as pending rather than stored at once, so
 * that a following literal can join it; the next real token or the end of input stores it. Plain
 * data goes through a simpler scan that splits on characters a name cannot hold.
 */
#include "resources/QuotedStrings.h"

#include <cctype>

namespace restest {

namespace {

// The cast matters: std::isalnum is undefined for a negative char, which bytes above 127 are where
// char is signed.
bool isIdent(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Single use: run() leaves the cursor at the end and moves the results out. It holds a view, so
// the text must outlive it.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : t_(text) {}

  std::vector<QuotedString> run() {
    bool lineStart = true;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      if (c == '\n') {
        ++line_;
        ++i_;
        lineStart = true;
        continue;
      }
      // Blanks and comments continue without flush() and leave prev_ alone, so "Tex/" and "a.png"
      // still join across them and g ("b.png") still has the call g.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++i_;
        continue;
      }
      if (c == '/' && peek(1) == '/') {
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
        continue;
      }
      if (c == '/' && peek(1) == '*') {
        i_ += 2;
        while (i_ < t_.size() && !(t_[i_] == '*' && peek(1) == '/')) advance();
        i_ = std::min(t_.size(), i_ + 2);
        continue;
      }
      const bool atLineStart = lineStart;
      lineStart = false;
      // The '#' must be the first token on its line. Other directives fall through, so #define
      // ICON "e.png" still yields e.png.
      if (c == '#' && atLineStart && isInclude()) {
        flush();
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
        continue;
      }
      if (c == '"') {
        stringLiteral(false);
        continue;
      }
      if (c == '(') {
        flush();
        // A parenthesis after something other than an identifier, as in ((, clears the name, so
        // the outer call is not credited.
        call_ = prev_ == Prev::Ident ? lastIdent_ : std::string();
        prev_ = Prev::OpenParen;
        ++i_;
        continue;
      }
      if (c == '\'') {
        flush();
        charLiteral();
        prev_ = Prev::Other;
        continue;
      }
      if (isIdent(c)) {
        const size_t start = i_;
        const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // Numbers keep their digit separators (1'000) and their dots.
        while (i_ < t_.size() && (isIdent(t_[i_]) || (number && (t_[i_] == '\'' || t_[i_] == '.'))))
          ++i_;
        const std::string_view word = t_.substr(start, i_ - start);
        // A prefix counts when the quote touches it, as in u8"j.png". There is no flush here: the
        // prefix is part of the literal, which may still join the one before.
        if (!number && i_ < t_.size() && t_[i_] == '"' && isStringPrefix(word)) {
          stringLiteral(word.back() == 'R');
          continue;
        }
        if (!number && i_ < t_.size() && t_[i_] == '\'' && isCharPrefix(word)) {
          flush();
          charLiteral();
          prev_ = Prev::Other;
          continue;
        }
        flush();
        prev_ = number ? Prev::Other : Prev::Ident;
        if (!number) lastIdent_ = std::string(word);
        continue;
      }
      flush();
      prev_ = Prev::Other;
      ++i_;
    }
    flush();
    return std::move(out_);
  }

 private:
  char peek(size_t ahead) const { return i_ + ahead < t_.size() ? t_[i_ + ahead] : '\0'; }
  void advance() {
    if (t_[i_] == '\n') ++line_;
    ++i_;
  }

  static bool isStringPrefix(std::string_view w) {
    return w == "R" || w == "u8" || w == "u" || w == "U" || w == "L" || w == "u8R" || w == "uR" ||
           w == "UR" || w == "LR";
  }
  static bool isCharPrefix(std::string_view w) {
    return w == "u8" || w == "u" || w == "U" || w == "L";
  }

  bool isInclude() const {
    size_t j = i_ + 1;
    while (j < t_.size() && (t_[j] == ' ' || t_[j] == '\t')) ++j;
    return t_.substr(j, 7) == "include";
  }

  // At the opening quote.
  void stringLiteral(bool raw) {
    const int startLine = line_;
    std::string text;
    ++i_;
    if (raw) {
      const size_t open = t_.find('(', i_);
      if (open == std::string_view::npos) {
        i_ = t_.size();
        return;
      }
      // For R"x(say "h.png")x" the closing mark is )x", so the bare quotes inside do not end it.
      std::string close = ")";
      close.append(t_.substr(i_, open - i_));
      close += '"';
      i_ = open + 1;
      const size_t end = t_.find(close, i_);
      const size_t stop = end == std::string_view::npos ? t_.size() : end;
      while (i_ < stop) {
        text += t_[i_];
        advance();
      }
      i_ = std::min(t_.size(), stop + close.size());
    } else {
      // A newline ends an unclosed literal, so one stray quote cannot swallow the lines after it.
      while (i_ < t_.size() && t_[i_] != '"' && t_[i_] != '\n') {
        if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
          const char e = t_[i_ + 1];
          i_ += 2;
          if (e == '\n') {
            ++line_;  // a continued line
          } else if (e == 'n') {
            text += '\n';
          } else if (e == 't') {
            text += '\t';
          } else {
            text += e;
          }
          continue;
        }
        text += t_[i_++];
      }
      if (i_ < t_.size() && t_[i_] == '"') ++i_;
    }
    // A later piece adds its text alone; line and call stay those of the first piece.
    if (hasPending_) {
      pending_.text += text;
    } else {
      pending_ = QuotedString{std::move(text), startLine,
                              prev_ == Prev::OpenParen ? call_ : std::string()};
      hasPending_ = true;
      prev_ = Prev::Other;
    }
  }

  // At the opening apostrophe.
  void charLiteral() {
    ++i_;
    while (i_ < t_.size() && t_[i_] != '\'' && t_[i_] != '\n') i_ += t_[i_] == '\\' ? 2 : 1;
    if (i_ < t_.size() && t_[i_] == '\'') ++i_;
  }

  void flush() {
    // The flag, not the text, tells whether a literal is pending, since "" is a literal too.
    if (hasPending_) out_.push_back(std::move(pending_));
    pending_ = {};
    hasPending_ = false;
  }

  std::string_view t_;
  size_t i_ = 0;
  int line_ = 1;
  enum class Prev { Other, Ident, OpenParen };  // the token before the current one
  Prev prev_ = Prev::Other;
  std::string lastIdent_;
  std::string call_;
  QuotedString pending_;  // literals join until another token comes
  bool hasPending_ = false;
  std::vector<QuotedString> out_;
};

// '%' is included so that a form such as map%d.png stays one word.
bool isNameChar(char c) {
  return isIdent(c) || c == '-' || c == '.' || c == '/' || c == '%';
}

}  // namespace

std::vector<QuotedString> quotedStrings(std::string_view text) {
  return Lexer(text).run();
}

std::vector<QuotedString> nameTokens(std::string_view text) {
  std::vector<QuotedString> out;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (!isNameChar(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && isNameChar(text[i])) ++i;
    out.push_back({std::string(text.substr(start, i - start)), line, {}});
  }
  return out;
}

}  // namespace restest

#include "URegex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct TRegex::Impl {
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  ~Impl() {
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

std::unique_ptr<TRegex> TRegex::Compile(const std::string& pattern, std::string& error) {
  pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cc, PCRE2_NEWLINE_ANY);
  int err = 0;
  PCRE2_SIZE offset = 0;
  // Our text is UTF-8, so "." is one character as in single-byte text; bytes
  // that are not UTF-8 simply never match.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &offset, cc);
  pcre2_compile_context_free(cc);
  if (!code) {
    PCRE2_UCHAR buf[256];
    pcre2_get_error_message(err, buf, sizeof buf);
    error = reinterpret_cast<const char*>(buf);
    return nullptr;
  }
  std::unique_ptr<TRegex> r(new TRegex);
  r->impl_ = std::make_unique<Impl>();
  r->impl_->code = code;
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // faster when available; matching works either way
  r->impl_->data = pcre2_match_data_create_from_pattern(code, nullptr);
  r->impl_->context = pcre2_match_context_create(nullptr);
  // A typed pattern must not hang the program on pathological backtracking:
  // a search of a point number or name takes far fewer steps than this, and
  // a search that reaches it takes about 50 ms.
  pcre2_set_match_limit(r->impl_->context, 100000);
  return r;
}

TRegex::~TRegex() = default;

TRegex::TResult TRegex::Test(std::string_view text) const {
  int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, PCRE2_NOTEMPTY,
                       impl_->data, impl_->context);
  if (rc >= 0) return TResult::Match;
  if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
      rc == PCRE2_ERROR_JIT_STACKLIMIT)
    return TResult::TooComplex;
  return TResult::NoMatch;
}

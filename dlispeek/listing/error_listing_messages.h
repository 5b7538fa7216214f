#pragma once
// wellio's own warnings and errors in a listing's Error Summary. wellio
// prints what it meets while a job reads an input (a channel's bad element
// limits, a record it cannot identify) on standard output; while an
// ErrorListingMessages lives, each such message of the calling thread's
// reads, from the warning level up, is also written to the job's error
// listing, so the file's Error Summary names it and never says "No errors
// detected in file." over warnings given for that file.
//
// Every job runs on a process of its own (its own OS thread), so jobs
// that take turns each keep their own messages.

#include <cstdio>
#include <string>

class ErrorListingMessages {
 public:
  // `listing` is where the job keeps its open error listing: messages go
  // to the stream it holds at the time. Those given while it holds null
  // (as the input or its next logical file is opened) are held for the
  // next listing opened.
  explicit ErrorListingMessages(std::FILE* const* listing);
  ~ErrorListingMessages();
  ErrorListingMessages(const ErrorListingMessages&) = delete;
  ErrorListingMessages& operator=(const ErrorListingMessages&) = delete;

  // Writes the held messages to the listing just opened.
  void Deliver();
  // A piece of wellio's output on the calling thread.
  void Take(const char* bytes, size_t size);

 private:
  std::FILE* const* listing_;
  std::string held_;
  bool at_record_start_ = true;
  ErrorListingMessages* previous_;
};

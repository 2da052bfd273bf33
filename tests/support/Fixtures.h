#pragma once
// The test fixtures under tests/fixtures, read whole.
//
//   gui::Package::AddPackageFromText(testsupport::ReadFixture("ui/uitest.json"), ...);
#include <string>

namespace testsupport {

// The text of tests/fixtures/<relativePath> ("" when the file cannot be read).
std::string ReadFixture(const std::string& relativePath);

}  // namespace testsupport

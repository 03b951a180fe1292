#pragma once
// The collector of the errors that the kernel reports while one safe-API command runs.
#include <string>
#include <vector>

#include "host/services.h"

namespace Tarvel {

// One error report of the kernel.
struct ErrorRecord {
    int level;
    std::string message;
    int code;
};

// The name of an error level: "Info", "Warning", "Error", "Fatal", or "Unknown" for any other.
std::string ErrorLevelName(int level);

// Gathers every error that the kernel reports through its user interface while the collector
// lives. It registers itself on construction and unregisters on destruction, so it lives on the
// stack of one command; it cannot be copied, as the kernel holds its address.
class ExecuteTarvelCommandErrorHandler final : public ErrorHandlerInterface {
public:
    ExecuteTarvelCommandErrorHandler();
    ~ExecuteTarvelCommandErrorHandler();
    ExecuteTarvelCommandErrorHandler(const ExecuteTarvelCommandErrorHandler&) = delete;
    ExecuteTarvelCommandErrorHandler& operator=(const ExecuteTarvelCommandErrorHandler&) = delete;

    void HandleError(std::string message, int level, int code) override;

    // The reports in the order the kernel made them.
    const std::vector<ErrorRecord>& GetRecords() const { return records_; }

private:
    std::vector<ErrorRecord> records_;
};

} // namespace Tarvel

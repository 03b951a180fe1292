#pragma once
// The kernel's file-header service: the records that head an exported file.
#include <map>
#include <string>

#include "host/member_ptr.h"

namespace Tarvel {

class OutFilerVisitor;

// The kernel's main file header: records from key to text, in ascending key order.
class TRMainFileHeader {
public:
    void SetRecord(const std::string& key, const std::string& value) { records_[key] = value; }
    // A copy of the records, in ascending key order.
    std::map<std::string, std::string> GetRecordCopy() const { return records_; }

private:
    std::map<std::string, std::string> records_;
};

class IOService {
public:
    // What an export asks the kernel to put into a header, in the kernel's field order.
    struct DoExportObjectsOptions {
        std::string fileKind;          //!< the kind of file, e.g. "SCG"
        int32_t formatNumber;          //!< the kernel's number of the file format
        int32_t fileVersion;           //!< the version of the format
        MemberPTR<ArrayMem> objects;   //!< the exported objects (empty: the whole drawing)
        bool withApplication;          //!< record the application and the kernel id
        bool withUser;                 //!< record the user
        bool withDrawing;              //!< record the drawing's root name and object count
        bool withDate;                 //!< record the date of the export
        bool withUnits;                //!< record the length unit
        bool withComment;              //!< record the drawing's comment
    };

    // Fills the header with the records the options ask for, and always "Version", the
    // kernel's version. The filer, when given, is the one that will write the file.
    static void SetHeaderInfos(const DoExportObjectsOptions& options, TRMainFileHeader& header,
                               OutFilerVisitor* filer);
};

}  // namespace Tarvel

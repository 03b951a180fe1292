#pragma once
// The keys of the JSON object file, and the texts it carries as values: each defined once, for
// the out-filer that writes them and the in-filer that reads them, so a mistyped key cannot hide
// in one of them. Wide, as the object-file document is; their own namespace keeps them apart from
// the keys of the other JSON formats, which share many of the names.
#include <string>

namespace Tarvel::ObjectFile {

// The document.
extern const std::wstring kObjectsKey;

// Object and database-reference entries.
extern const std::wstring kTypeKey;
extern const std::wstring kClassKey;
extern const std::wstring kNameKey;
extern const std::wstring kIdKey;
extern const std::wstring kParentIdKey;
extern const std::wstring kObjectInfoKey;
extern const std::wstring kCadObjectsKey;
extern const std::wstring kMembersKey;
extern const std::wstring kOperationIdKey;
extern const std::wstring kLabelKey;
extern const std::wstring kPartIdKey;
extern const std::wstring kSplitIndexKey;
extern const std::wstring kSplitParentIdKey;
extern const std::wstring kSolidIndexKey;
extern const std::wstring kRefIdsArrayKey;

// Info blocks.
extern const std::wstring kFlagsKey;
extern const std::wstring kCoordinateSystemKey;
extern const std::wstring kGraphicInfoKey;
// The origin of a coordinate system, a face reference's point and a user member's point entry.
extern const std::wstring kPointKey;
extern const std::wstring kVectorXKey;
extern const std::wstring kVectorYKey;
extern const std::wstring kVectorZKey;
extern const std::wstring kXKey;
extern const std::wstring kYKey;
extern const std::wstring kZKey;
extern const std::wstring kVisibleKey;
extern const std::wstring kSelectableKey;
extern const std::wstring kFileGraphicsKey;
extern const std::wstring kHighlightingStyleKey;
extern const std::wstring kChordHeightTolKey;
extern const std::wstring kAngleTolKey;
extern const std::wstring kMaterialInfoKey;
extern const std::wstring kVersionKey;
extern const std::wstring kLayerKey;
extern const std::wstring kContextKey;
extern const std::wstring kColorKey;
extern const std::wstring kTransparencyKey;
extern const std::wstring kLineWidthKey;
extern const std::wstring kLineTypeKey;
extern const std::wstring kLineTypenameKey;
extern const std::wstring kTextureKey;
extern const std::wstring kKernelIdKey;
extern const std::wstring kKernelTypeKey;
extern const std::wstring kFormatKey;
extern const std::wstring kEncodingKey;
extern const std::wstring kValueKey;

// The class names of the database-reference entries.
extern const std::string kVertexRefClass;
extern const std::string kEdgeRefClass;
extern const std::string kFaceRefClass;

// Member tags.
extern const std::wstring kStringTag;
extern const std::wstring kPointTag;
extern const std::wstring kRealTag;
extern const std::wstring kObjectMemTag;
extern const std::wstring kCodeTag;
extern const std::wstring kObjectCodeTag;
extern const std::wstring kArrayTag;
extern const std::wstring kAidTag;
extern const std::wstring kDatabaseArrayTag;
extern const std::wstring kObjectIdMapTag;
extern const std::wstring kNullMemberTag;
extern const std::wstring kFaceReferenceTag;
extern const std::wstring kEdgeReferenceTag;
extern const std::wstring kVertexReferenceTag;
extern const std::wstring kObjectReferenceTag;
extern const std::wstring kCoordinateSystemMemberTag;
extern const std::wstring kTypeSafeIdTag;
extern const std::wstring kUserMemberTag;

// Member bodies: the head, and the value keys beyond those above ("name", "value", "id", "x",
// "y", "z", "class", "members", "point", "type").
extern const std::wstring kMemberInfoKey;
extern const std::wstring kExpressionKey;
extern const std::wstring kPromptKey;
extern const std::wstring kCreatedByKey;
extern const std::wstring kCreatedByFunctionKey;
extern const std::wstring kIsNullKey;
extern const std::wstring kFileKey;
extern const std::wstring kPathMemberKey;
extern const std::wstring kObjectNameKey;
extern const std::wstring kReferencedObjectIdKey;
extern const std::wstring kVectorKey;
// A code member's code.
extern const std::wstring kCodeKey;

// The primitive entries of a user member beyond "point" and "vector".
extern const std::wstring kStringKey;
extern const std::wstring kIntKey;
extern const std::wstring kLongKey;
extern const std::wstring kDoubleKey;

} // namespace Tarvel::ObjectFile

#pragma once
// The wide keys of the JSON object file, for the out-filer and the in-filer alike: each defined
// once, so a mistyped key cannot hide in one of them. Their own namespace keeps them apart from
// the keys of the other JSON formats, which share many of the names.
#include <string>

namespace Tarvel::ObjectFile {

// The document and its object entries.
extern const std::wstring kObjectsKey;
extern const std::wstring kTypeKey;
extern const std::wstring kClassKey;
extern const std::wstring kNameKey;
extern const std::wstring kIdKey;
extern const std::wstring kParentIdKey;
extern const std::wstring kObjectInfoKey;
extern const std::wstring kCadObjectsKey;
extern const std::wstring kMembersKey;

// Object info, coordinate systems, points and vectors.
extern const std::wstring kFlagsKey;
extern const std::wstring kCoordinateSystemKey;
extern const std::wstring kGraphicInfoKey;
extern const std::wstring kPointKey;
extern const std::wstring kVectorXKey;
extern const std::wstring kVectorYKey;
extern const std::wstring kVectorZKey;
extern const std::wstring kXKey;
extern const std::wstring kYKey;
extern const std::wstring kZKey;

// Graphic info and material blocks.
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

// CAD-object entries and their kernel geometry.
extern const std::wstring kKernelIdKey;
extern const std::wstring kKernelTypeKey;
extern const std::wstring kFormatKey;
extern const std::wstring kEncodingKey;
extern const std::wstring kValueKey;

// Database-reference entries.
extern const std::wstring kOperationIdKey;
extern const std::wstring kLabelKey;
extern const std::wstring kPartIdKey;
extern const std::wstring kSplitIndexKey;
extern const std::wstring kSplitParentIdKey;
extern const std::wstring kSolidIndexKey;
extern const std::wstring kRefIdsArrayKey;

// Member tags. "string" and "point" are also primitive keys of user members, "point" a key of the
// coordinate-system block and of face references.
extern const std::wstring kStringKey;
extern const std::wstring kRealKey;
extern const std::wstring kObjectMemKey;
extern const std::wstring kCodeKey;
extern const std::wstring kObjectCodeKey;
extern const std::wstring kArrayKey;
extern const std::wstring kAidKey;
extern const std::wstring kDatabaseArrayKey;
extern const std::wstring kObjectIdMapKey;
extern const std::wstring kNullMemberKey;
extern const std::wstring kFaceReferenceKey;
extern const std::wstring kEdgeReferenceKey;
extern const std::wstring kVertexReferenceKey;
extern const std::wstring kObjectReferenceKey;
extern const std::wstring kCoordinateSystemMemberKey;
extern const std::wstring kTypeSafeIdKey;
extern const std::wstring kUserMemberKey;

// The head of a member body.
extern const std::wstring kMemberInfoKey;
extern const std::wstring kExpressionKey;
extern const std::wstring kPromptKey;
extern const std::wstring kCreatedByKey;
extern const std::wstring kCreatedByFunctionKey;
extern const std::wstring kIsNullKey;

// Value keys of member bodies ("code" is the code member's tag too).
extern const std::wstring kReferencedObjectIdKey;
extern const std::wstring kVectorKey;
extern const std::wstring kFileKey;
extern const std::wstring kPathMemberKey;
extern const std::wstring kObjectNameKey;

// Primitive keys of user members.
extern const std::wstring kIntKey;
extern const std::wstring kLongKey;
extern const std::wstring kDoubleKey;

} // namespace Tarvel::ObjectFile

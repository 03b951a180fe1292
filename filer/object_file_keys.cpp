#include "filer/object_file_keys.h"

namespace Tarvel::ObjectFile {

// The document and its object entries.
const std::wstring kObjectsKey = L"objects";
const std::wstring kTypeKey = L"type";
const std::wstring kClassKey = L"class";
const std::wstring kNameKey = L"name";
const std::wstring kIdKey = L"id";
const std::wstring kParentIdKey = L"parentId";
const std::wstring kObjectInfoKey = L"objectInfo";
const std::wstring kCadObjectsKey = L"cadObjects";
const std::wstring kMembersKey = L"members";

// Object info, coordinate systems, points and vectors.
const std::wstring kFlagsKey = L"flags";
const std::wstring kCoordinateSystemKey = L"coordinateSystem";
const std::wstring kGraphicInfoKey = L"graphicInfo";
const std::wstring kPointKey = L"point";
const std::wstring kVectorXKey = L"vectorX";
const std::wstring kVectorYKey = L"vectorY";
const std::wstring kVectorZKey = L"vectorZ";
const std::wstring kXKey = L"x";
const std::wstring kYKey = L"y";
const std::wstring kZKey = L"z";

// Graphic info and material blocks.
const std::wstring kVisibleKey = L"visible";
const std::wstring kSelectableKey = L"selectable";
const std::wstring kFileGraphicsKey = L"fileGraphics";
const std::wstring kHighlightingStyleKey = L"highlightingStyle";
const std::wstring kChordHeightTolKey = L"chordHeightTol";
const std::wstring kAngleTolKey = L"angleTol";
const std::wstring kMaterialInfoKey = L"materialInfo";
const std::wstring kVersionKey = L"version";
const std::wstring kLayerKey = L"layer";
const std::wstring kContextKey = L"context";
const std::wstring kColorKey = L"color";
const std::wstring kTransparencyKey = L"transparency";
const std::wstring kLineWidthKey = L"lineWidth";
const std::wstring kLineTypeKey = L"lineType";
const std::wstring kLineTypenameKey = L"lineTypename";
const std::wstring kTextureKey = L"texture";

// CAD-object entries and their kernel geometry.
const std::wstring kKernelIdKey = L"kernelId";
const std::wstring kKernelTypeKey = L"kernelType";
const std::wstring kFormatKey = L"format";
const std::wstring kEncodingKey = L"encoding";
const std::wstring kValueKey = L"value";

// Database-reference entries.
const std::wstring kOperationIdKey = L"operationId";
const std::wstring kLabelKey = L"label";
const std::wstring kPartIdKey = L"partId";
const std::wstring kSplitIndexKey = L"splitIndex";
const std::wstring kSplitParentIdKey = L"splitParentId";
const std::wstring kSolidIndexKey = L"solidIndex";
const std::wstring kRefIdsArrayKey = L"refIdsArray";

// Member tags. "string" and "point" are also primitive keys of user members, "point" a key of the
// coordinate-system block and of face references.
const std::wstring kStringKey = L"string";
const std::wstring kRealKey = L"real";
const std::wstring kObjectMemKey = L"objectMem";
const std::wstring kCodeKey = L"code";
const std::wstring kObjectCodeKey = L"objectCode";
const std::wstring kArrayKey = L"array";
const std::wstring kAidKey = L"aid";
const std::wstring kDatabaseArrayKey = L"databaseArray";
const std::wstring kObjectIdMapKey = L"objectIdMap";
const std::wstring kNullMemberKey = L"nullMember";
const std::wstring kFaceReferenceKey = L"faceReference";
const std::wstring kEdgeReferenceKey = L"edgeReference";
const std::wstring kVertexReferenceKey = L"vertexReference";
const std::wstring kObjectReferenceKey = L"objectReference";
const std::wstring kCoordinateSystemMemberKey = L"coordinateSystemMember";
const std::wstring kTypeSafeIdKey = L"typeSafeId";
const std::wstring kUserMemberKey = L"userMember";

// The head of a member body.
const std::wstring kMemberInfoKey = L"memberInfo";
const std::wstring kExpressionKey = L"expression";
const std::wstring kPromptKey = L"prompt";
const std::wstring kCreatedByKey = L"createdBy";
const std::wstring kCreatedByFunctionKey = L"createdByFunction";
const std::wstring kIsNullKey = L"isNull";

// Value keys of member bodies ("code" is the code member's tag too).
const std::wstring kReferencedObjectIdKey = L"referencedObjectId";
const std::wstring kVectorKey = L"vector";
const std::wstring kFileKey = L"file";
const std::wstring kPathMemberKey = L"pathMember";
const std::wstring kObjectNameKey = L"objectName";

// Primitive keys of user members.
const std::wstring kIntKey = L"int";
const std::wstring kLongKey = L"long";
const std::wstring kDoubleKey = L"double";

} // namespace Tarvel::ObjectFile

/*
 * Defines the texts of the object file's keys, member tags and class names as string objects that
 * live until the program ends. Including the header is what gives them external linkage: a const
 * object at namespace scope is otherwise private to its source file, and uses elsewhere would not
 * link. Their initialization has no fixed order against static objects of other source files, so a
 * static initializer elsewhere must not rely on them. Some constants share a text but not a role,
 * and an edit to one does not reach its twin.
 */
#include "filer/object_file_keys.h"

namespace Tarvel::ObjectFile {

// In a location such as objects[3].members[2].array.members[0], "objects" is this key, "members"
// is kMembersKey and "array" is kArrayTag.
const std::wstring kObjectsKey = L"objects";

// ReadLocation::Key stores only a pointer to its key, which these objects satisfy because they
// outlive every step.
const std::wstring kTypeKey = L"type";
const std::wstring kClassKey = L"class";
const std::wstring kNameKey = L"name";
const std::wstring kIdKey = L"id";
const std::wstring kParentIdKey = L"parentId";
const std::wstring kObjectInfoKey = L"objectInfo";
const std::wstring kCadObjectsKey = L"cadObjects";
const std::wstring kMembersKey = L"members";
const std::wstring kOperationIdKey = L"operationId";
const std::wstring kLabelKey = L"label";
const std::wstring kPartIdKey = L"partId";
const std::wstring kSplitIndexKey = L"splitIndex";
const std::wstring kSplitParentIdKey = L"splitParentId";
const std::wstring kSolidIndexKey = L"solidIndex";
const std::wstring kRefIdsArrayKey = L"refIdsArray";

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
// Spelled with a small n: lineTypeName would be a different key.
const std::wstring kLineTypenameKey = L"lineTypename";
const std::wstring kTextureKey = L"texture";
const std::wstring kKernelIdKey = L"kernelId";
const std::wstring kKernelTypeKey = L"kernelType";
const std::wstring kFormatKey = L"format";
const std::wstring kEncodingKey = L"encoding";
const std::wstring kValueKey = L"value";

// Narrow, unlike the keys, and so of the type that AsText returns for a text read from the file.
const std::string kVertexRefClass = "TRDbVertexRef";
const std::string kEdgeRefClass = "TRDbEdgeRef";
const std::string kFaceRefClass = "TRDbFaceRef";

// "string", "point" and "code" are also the texts of kStringKey, kPointKey and kCodeKey. Choose
// the constant by its role, tag or entry key, so that changing one format text does not silently
// change the other.
const std::wstring kStringTag = L"string";
const std::wstring kPointTag = L"point";
const std::wstring kRealTag = L"real";
const std::wstring kObjectMemTag = L"objectMem";
const std::wstring kCodeTag = L"code";
const std::wstring kObjectCodeTag = L"objectCode";
const std::wstring kArrayTag = L"array";
const std::wstring kAidTag = L"aid";
const std::wstring kDatabaseArrayTag = L"databaseArray";
const std::wstring kObjectIdMapTag = L"objectIdMap";
const std::wstring kNullMemberTag = L"nullMember";
const std::wstring kFaceReferenceTag = L"faceReference";
const std::wstring kEdgeReferenceTag = L"edgeReference";
const std::wstring kVertexReferenceTag = L"vertexReference";
const std::wstring kObjectReferenceTag = L"objectReference";
const std::wstring kCoordinateSystemMemberTag = L"coordinateSystemMember";
const std::wstring kTypeSafeIdTag = L"typeSafeId";
const std::wstring kUserMemberTag = L"userMember";

const std::wstring kMemberInfoKey = L"memberInfo";
const std::wstring kExpressionKey = L"expression";
const std::wstring kPromptKey = L"prompt";
const std::wstring kCreatedByKey = L"createdBy";
const std::wstring kCreatedByFunctionKey = L"createdByFunction";
const std::wstring kIsNullKey = L"isNull";
const std::wstring kFileKey = L"file";
const std::wstring kPathMemberKey = L"pathMember";
const std::wstring kObjectNameKey = L"objectName";
const std::wstring kReferencedObjectIdKey = L"referencedObjectId";
const std::wstring kVectorKey = L"vector";
const std::wstring kCodeKey = L"code";

// One object may hold such a key more than once; ReadLocation then tells the entries apart by
// place, as in int[1].
const std::wstring kStringKey = L"string";
const std::wstring kIntKey = L"int";
const std::wstring kLongKey = L"long";
const std::wstring kDoubleKey = L"double";

} // namespace Tarvel::ObjectFile

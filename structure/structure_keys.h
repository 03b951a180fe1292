#pragma once
// The narrow JSON keys and fixed texts of the tree and hashmap exports, of their member value
// objects, of the product-structure extension and of the filter file "filterconfig.json".

namespace Tarvel {

// Nodes of the tree and entries of the hashmap.
inline constexpr char kFullNameKey[] = "fullName";
inline constexpr char kMembersKey[] = "members";
inline constexpr char kChildrenKey[] = "children";
inline constexpr char kParentKey[] = "parent";
inline constexpr char kTreeKey[] = "tree";

// Member value objects. "visible" and "expression" are also the filter file's doWrite texts
// that switch those entries on.
inline constexpr char kValueKey[] = "value";
inline constexpr char kTypeKey[] = "type";
inline constexpr char kVisibleKey[] = "visible";
inline constexpr char kExpressionKey[] = "expression";
inline constexpr char kStringTypeText[] = "string";
inline constexpr char kPointTypeText[] = "point";
inline constexpr char kBooleanTypeText[] = "boolean";
inline constexpr char kRealTypeText[] = "real";
inline constexpr char kArrayTypeText[] = "array";
inline constexpr char kIdTypeText[] = "id";

// Product-structure keys of the writer extension.
inline constexpr char kRootKey[] = "root";
inline constexpr char kTestRootKey[] = "testRoot";
inline constexpr char kCurrentProductKey[] = "currentProduct";
inline constexpr char kCurrentInstanceKey[] = "currentInstance";
inline constexpr char kExpressionSetKey[] = "expressionSet";
inline constexpr char kGeometrySetKey[] = "geometrySet";
inline constexpr char kSolidsKey[] = "solids";
inline constexpr char kDimensionsKey[] = "dimensions";
inline constexpr char kInstancesKey[] = "instances";
inline constexpr char kInstancesNestedKey[] = "instancesNested";
inline constexpr char kLinkKey[] = "link";

// Class entries of the filter file: the keys of the six header output keys.
inline constexpr char kFilterNameKey[] = "$name";
inline constexpr char kFilterClassKey[] = "$class";
inline constexpr char kFilterIdKey[] = "$id";
inline constexpr char kFilterFlagsKey[] = "$flags";
inline constexpr char kFilterCoordinateSystemKey[] = "$coordinateSystem";
inline constexpr char kFilterGeometryIdListKey[] = "$geometryIdList";

// Member entries of the filter file.
inline constexpr char kFilterMemberNameKey[] = "name";
inline constexpr char kFilterDataTypeKey[] = "dataType";
inline constexpr char kFilterDoWriteKey[] = "doWrite";
// The data type that writes a real member as a JSON boolean, and the one create mode writes.
inline constexpr char kBooleanDataType[] = "boolean";
inline constexpr char kUndefinedDataType[] = "undefined";
// The member entry that the hashmap export applies to every member of its class.
inline constexpr char kWildcardMemberName[] = "*";

// The output keys that create mode gives every class it records.
inline constexpr char kDefaultNameKey[] = "name";
inline constexpr char kDefaultClassKey[] = "class";
inline constexpr char kDefaultIdKey[] = "id";
inline constexpr char kDefaultFlagsKey[] = "flags";
inline constexpr char kDefaultCoordinateSystemKey[] = "coordinateSystem";
inline constexpr char kDefaultGeometryIdListKey[] = "geometryIdList";

} // namespace Tarvel

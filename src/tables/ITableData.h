#pragma once
// Marker base of every table record. Tables own their records through this type; lookups hand
// out typed, read-only pointers that stay valid until the table is loaded again.
namespace Table {

class ITableData {
  public:
    virtual ~ITableData() = default;
};

}  // namespace Table

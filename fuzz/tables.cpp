// The design tables: the input is parsed as each of the game's tables; a table that does not
// parse throws (the cache logs it and keeps the table empty), nothing else may go wrong.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "tables/GameTable.h"
#include "tables/TableGameCfg.h"
#include "tables/TableGoods.h"
#include "tables/TableLevel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    for (const Table::TableType& type :
         {Table::TableType::Of<Table::TableLevel>(), Table::TableType::Of<Table::TableGameCfg>(),
          Table::TableType::Of<Table::TableGoods>()}) {
        Table::GameTable table(type);
        table.text.assign(reinterpret_cast<const char*>(bytes), size);
        try {
            table.Parse();
        } catch (const std::exception&) {
        }
    }
    return 0;
}

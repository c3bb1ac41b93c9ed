#include "location_db_writer.h"

#include "platform/ado/ado.h"

using plat::ado::Connection;
using plat::ado::OpenMode;

void WriteLocationDatabase(const std::string& path, const LocationRows& rows) {
    Connection::create_file(path);
    auto db = Connection::open(path, OpenMode::ReadWrite);
    db->execute(
        "CREATE TABLE list1 (id INTEGER PRIMARY KEY AUTOINCREMENT, num varchar(20), area varchar(100))");
    db->execute("CREATE TABLE list2 (num varchar(20), area varchar(100))");
    db->execute("CREATE TABLE list3 (num varchar(20), area varchar(100))");
    db->execute("CREATE INDEX list1_num ON list1 (num)");
    db->execute("CREATE INDEX list2_num ON list2 (num)");
    db->execute("BEGIN");
    for (const auto& [num, area] : rows.list1)
        db->execute("INSERT INTO list1 (num, area) VALUES (?, ?)", {num, area});
    for (const auto& [num, area] : rows.list2)
        db->execute("INSERT INTO list2 (num, area) VALUES (?, ?)", {num, area});
    for (const auto& [num, area] : rows.list3)
        db->execute("INSERT INTO list3 (num, area) VALUES (?, ?)", {num, area});
    db->execute("COMMIT");
}

#include "containers/PortDatabase.h"

#include "model/CodeFiles.h"

namespace kv {

bool AddPortToDatabase(continfo_rec& geo, const std::string& code, const std::string& name) {
    if (code.empty() || geo.FindPort(code) >= 0) return false;
    port_rec p;
    p.code.set(code);
    p.name.set(name);
    geo.port_list.push_back(p);
    return true;
}

bool ListVoyagePort(std::vector<portcode_rec>& list, const continfo_rec& geo, const std::string& code) {
    if (code.empty() || FindPortCode(list, code) >= 0) return false;
    portcode_rec e;
    e.code.set(code);
    e.abbreviation.set(code.size() > 2 ? code.substr(2, 3) : std::string());
    int db = geo.FindPort(code);
    if (db >= 0) e.name.set(geo.port_list[size_t(db)].name.view());
    e.font_colour = 0x000000;
    e.back_colour = 0xFFFFFF;
    list.push_back(e);
    return true;
}

}  // namespace kv

#pragma once

namespace quorvane::core
{

class Recordset;

// Told of a query's rows while the engine reads them, a piece at a time, so that they can go on
// (to a client of the data service) before the read is done.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // rs holds every row read so far, each of them whole; the rows told before are still the
    // first ones. Once the read ends, its outcome (and the rest of the rows) comes by the usual
    // way, and rows told of a read that then failed count for nothing.
    virtual void rowsRead(const Recordset& rs) = 0;
};

} // namespace quorvane::core

// Feeds any bytes to the web table as a request (method, path and body, split at the first two
// newlines, the path under the table's token when it starts with '~') and checks what must hold
// whatever the input: a known status, a reason with every refusal, and a refused request leaves
// the game as it was. One table lives across inputs, so that sequences of inputs are explored.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/Dictionary.h"
#include "platform/sim/TableHost.h"
#include "programs/qwerty-table/web/WebTable.h"
#include "table/QwertyTable.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string kToken = "00112233445566778899aabbccddeeff";

struct Table
{
    CDictionary words{""};
    std::unique_ptr<CQwertyTable> table;
    std::unique_ptr<CTableHost> host;
    std::unique_ptr<CWebTable> web;

    Table()
    {
        words.LoadFromText("at\nate\neat\ntea\nten\nnet\nant\ntan\nrat\nart\ntar\nstar\nrats\nnest\nsent\n");
        words.SortBuckets();
        table = std::make_unique<CQwertyTable>(words, 5);
        host = std::make_unique<CTableHost>(*table, 0);
        web = std::make_unique<CWebTable>(*host, "Table 1 in QWERTY", kToken);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Table fixture;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t first = bytes.find('\n');
    const std::size_t second = first == std::string_view::npos ? first : bytes.find('\n', first + 1);
    WebRequest request;
    request.method = std::string(bytes.substr(0, first));
    if (first != std::string_view::npos)
        request.path = std::string(bytes.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
    if (second != std::string_view::npos)
        request.body = std::string(bytes.substr(second + 1));
    if (request.path.starts_with('~'))
        request.path = "/" + kToken + "/" + request.path.substr(1);

    const std::string before = fixture.table->StateJson();
    const WebReply reply = fixture.web->Handle(request);
    const int status = reply.status;
    Require(status == 200 || status == 301 || status == 400 || status == 403 || status == 404 || status == 405
            || status == 409 || status == 413);
    if (status >= 400) {
        Require(!reply.body.empty());
        Require(fixture.table->StateJson() == before);
    }
    fixture.web->Tick(static_cast<std::int64_t>(size) * 1000);
    return 0;
}

// Serves a site written by link_site_server --write on 127.0.0.1 and prints the port. Node's event
// loop keeps up with both checkers' bursts of kept-alive connections, where a thread per
// connection fell behind and made either checker time out on good links.
//
//   node bench/link_site_server.mjs DIR [PORT]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const [folder, portArg] = process.argv.slice(2);
const pages = new Map();
for (const name of fs.readdirSync(folder)) {
    if (name.endsWith(".html"))
        pages.set("/" + name, fs.readFileSync(path.join(folder, name)));
}
pages.set("/", pages.get("/index.html"));

const STATUS = /^\/(ok|nf|gone|r|r2|r404|loop)\/(\d+)$/;

function answer(request, response, code, body = "", location = null) {
    const headers = { "Content-Type": "text/html", "Content-Length": Buffer.byteLength(body) };
    if (location)
        headers.Location = location;
    response.writeHead(code, headers);
    response.end(request.method === "HEAD" ? undefined : body);
}

const server = http.createServer((request, response) => {
    const page = pages.get(request.url);
    if (page)
        return answer(request, response, 200, page);
    const m = STATUS.exec(request.url);
    if (!m)
        return answer(request, response, 404, "<p>no such page</p>");
    const [, kind, n] = m;
    switch (kind) {
    case "ok": return answer(request, response, 200, "<p>ok</p>");
    case "nf": return answer(request, response, 404, "<p>not found</p>");
    case "gone": return answer(request, response, 410);
    case "r": return answer(request, response, 301, "", "/r2/" + n);
    case "r2": return answer(request, response, 302, "", "/ok/" + n);
    case "r404": return answer(request, response, 302, "", "/nf/" + n);
    default: return answer(request, response, 302, "", "/loop/" + n);
    }
});
server.keepAliveTimeout = 30000;
server.listen({ host: "127.0.0.1", port: Number(portArg || 0), backlog: 4096 }, () => {
    console.log(server.address().port);
});

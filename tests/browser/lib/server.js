// The browser builds are served by the project's own server (tools/serve), so
// the tests see the compressed transfer a player gets.
export { serveFolder, acceptedEncodings } from '../../../tools/serve/serve.mjs';

// The maker page's PNG decoder: every colour type and depth, interlaced or
// not, to 8-bit red, green, blue and alpha, as intro make's libpng reader
// has them (palette and grey expanded, tRNS as alpha, 16-bit samples cut to
// their high byte, no gamma or colour management), so that the page
// converts a PNG exactly as the command does in every browser. The
// browser's own inflate (DecompressionStream) undoes the compression.
// decodePng(bytes) resolves to { width, height, rgba, failure: '' } or, for
// a file it cannot read or of another size, { width, height, rgba: null,
// failure } with the size the header gives (0x0 when it has none).
var decodePng = (function () {
  'use strict';
  var crcTable = [];
  for (var n = 0; n < 256; ++n) {
    var c = n;
    for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable.push(c >>> 0);
  }
  function crc(bytes, begin, end) {
    var c = 0xFFFFFFFF;
    for (var i = begin; i < end; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  var channelsOf = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };
  // Adam7: each pass's first column and row and its steps.
  var passes = [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]];

  function paeth(a, b, c) {
    var p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }

  function inflate(data) {
    var stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // Undoes the filters of one pass of `rows` rows of `rowBytes` bytes from
  // `data` at `at`; returns the rows and where the next pass starts.
  function unfilter(data, at, rows, rowBytes, bpp) {
    var out = new Uint8Array(rows * rowBytes);
    for (var y = 0; y < rows; ++y, at += rowBytes + 1) {
      if (at + 1 + rowBytes > data.length) throw new Error('PNG: Not enough image data');
      var type = data[at], row = y * rowBytes, up = row - rowBytes;
      if (type > 4) throw new Error('PNG: bad adaptive filter value');
      for (var x = 0; x < rowBytes; ++x) {
        var raw = data[at + 1 + x];
        var a = x >= bpp ? out[row + x - bpp] : 0, b = y ? out[up + x] : 0, c = x >= bpp && y ? out[up + x - bpp] : 0;
        var v = type === 0 ? raw : type === 1 ? raw + a : type === 2 ? raw + b
              : type === 3 ? raw + ((a + b) >> 1) : raw + paeth(a, b, c);
        out[row + x] = v & 0xFF;
      }
    }
    return { rows: out, next: at };
  }

  function decode(header, plte, trns, data) {
    var width = header.width, height = header.height, depth = header.depth, type = header.type;
    var channels = channelsOf[type], bits = channels * depth, bpp = Math.max(1, bits >> 3);
    var rgba = new Uint8Array(width * height * 4);
    var max = (1 << depth) - 1;
    // A sample of the row at column x, channel c, at the file's depth.
    function sample(rows, row, x, c) {
      if (depth === 16) return (rows[row + (x * channels + c) * 2] << 8) | rows[row + (x * channels + c) * 2 + 1];
      if (depth === 8) return rows[row + x * channels + c];
      var bit = x * depth;
      return (rows[row + (bit >> 3)] >> (8 - depth - (bit & 7))) & max;
    }
    var to8 = depth === 16 ? function (v) { return v >> 8; } : function (v) { return Math.round(v * 255 / max); };
    function put(rows, row, x, px, py) {
      var o = (py * width + px) * 4, s0 = sample(rows, row, x, 0);
      if (type === 3) {
        // An index past the palette is black, as libpng's 256-entry palette has it.
        var inside = 3 * s0 + 2 < plte.length;
        rgba[o] = inside ? plte[3 * s0] : 0;
        rgba[o + 1] = inside ? plte[3 * s0 + 1] : 0;
        rgba[o + 2] = inside ? plte[3 * s0 + 2] : 0;
        rgba[o + 3] = trns && s0 < trns.length ? trns[s0] : 255;
        return;
      }
      if (type === 0 || type === 4) {
        rgba[o] = rgba[o + 1] = rgba[o + 2] = to8(s0);
        rgba[o + 3] = type === 4 ? to8(sample(rows, row, x, 1))
                    : trns && trns.length >= 2 && s0 === ((trns[0] << 8) | trns[1]) ? 0 : 255;
        return;
      }
      var s1 = sample(rows, row, x, 1), s2 = sample(rows, row, x, 2);
      rgba[o] = to8(s0); rgba[o + 1] = to8(s1); rgba[o + 2] = to8(s2);
      rgba[o + 3] = type === 6 ? to8(sample(rows, row, x, 3))
                  : trns && trns.length >= 6 && s0 === ((trns[0] << 8) | trns[1]) &&
                    s1 === ((trns[2] << 8) | trns[3]) && s2 === ((trns[4] << 8) | trns[5]) ? 0 : 255;
    }
    var at = 0;
    (header.interlace ? passes : [[0, 0, 1, 1]]).forEach(function (pass) {
      var columns = Math.ceil((width - pass[0]) / pass[2]), rows = Math.ceil((height - pass[1]) / pass[3]);
      if (columns <= 0 || rows <= 0) return;
      var rowBytes = Math.ceil(columns * bits / 8), done = unfilter(data, at, rows, rowBytes, bpp);
      at = done.next;
      for (var y = 0; y < rows; ++y)
        for (var x = 0; x < columns; ++x) put(done.rows, y * rowBytes, x, pass[0] + x * pass[2], pass[1] + y * pass[3]);
    });
    return rgba;
  }

  return function (bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var header = null, plte = null, trns = null, idat = [];
    var failed = function (why) {
      return { width: header ? header.width : 0, height: header ? header.height : 0, rgba: null, failure: why };
    };
    for (var at = 8; ;) {
      if (at + 12 > bytes.length) return Promise.resolve(failed('truncated PNG'));
      var length = view.getUint32(at), type = String.fromCharCode.apply(null, bytes.subarray(at + 4, at + 8));
      if (at + 12 + length > bytes.length) return Promise.resolve(failed('truncated PNG'));
      var body = bytes.subarray(at + 8, at + 8 + length);
      if (crc(bytes, at + 4, at + 8 + length) !== view.getUint32(at + 8 + length) && /^[A-Z]/.test(type))
        return Promise.resolve(failed('PNG: ' + type + ': CRC error'));
      at += 12 + length;
      if (!header && type !== 'IHDR') return Promise.resolve(failed('PNG: missing IHDR'));
      if (type === 'IHDR') {
        header = { width: view.getUint32(16), height: view.getUint32(20), depth: body[8], type: body[9],
                   interlace: body[12] };
        var depths = { 0: [1, 2, 4, 8, 16], 2: [8, 16], 3: [1, 2, 4, 8], 4: [8, 16], 6: [8, 16] }[header.type];
        if (!depths || depths.indexOf(header.depth) < 0 || body[12] > 1)
          return Promise.resolve(failed('PNG: invalid IHDR data'));
        // The size is refused before any pixel is read.
        if (header.width !== 320 || header.height !== 200) return Promise.resolve(failed(''));
      } else if (type === 'PLTE') {
        plte = body;
      } else if (type === 'tRNS') {
        trns = body;
      } else if (type === 'IDAT') {
        idat.push(body);
      } else if (type === 'IEND') {
        break;
      }
    }
    if (header.type === 3 && !plte) return Promise.resolve(failed('PNG: missing PLTE'));
    return inflate(new Blob(idat)).then(function (data) {
      try {
        return { width: header.width, height: header.height, rgba: decode(header, plte, trns, data), failure: '' };
      } catch (e) {
        return failed(e.message);
      }
    }, function () { return failed('PNG: IDAT: damaged compressed data'); });
  };
})();

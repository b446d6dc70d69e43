-- The game's mix for wrk: 70 % rank reads, 25 % score posts, 5 % 10 KiB save commits, one account per
-- connection (accounts 1..ACCOUNTS have the tokens "bench-token-N"), each connection paced with delay() so
-- that all of them together offer RATE requests per second.
local accounts = tonumber(os.getenv("ACCOUNTS") or "1000")
local rate = tonumber(os.getenv("RATE") or "1000")
local connections = tonumber(os.getenv("CONNECTIONS") or "1000")
local threads_n = tonumber(os.getenv("THREADS") or "4")
local threads = {}
local counter = 0

function setup(thread)
  thread:set("first", counter * math.floor(accounts / threads_n))
  thread:set("count", math.floor(accounts / threads_n))
  counter = counter + 1
  table.insert(threads, thread)
end

local saveBody
local best = {}
local next_i = 0

function init(args)
  math.randomseed(first + 1)
  local data = string.rep("QUJD", 3414) -- 13,656 base64 characters: 10 KiB of bytes
  saveBody = '{"description":"bench","playTime":60,"data":"' .. data .. '"}'
end

function delay()
  -- every connection sends one request per `connections / rate` seconds, with jitter
  local mean = connections * 1000 / rate
  return math.floor(mean * (0.5 + math.random()))
end

function request()
  next_i = (next_i + 1) % count
  local id = first + next_i + 1
  local auth = "Bearer bench-token-" .. id
  local roll = math.random(100)
  if roll <= 70 then
    return wrk.format("GET", "/v1/boards/total/me", {["Authorization"] = auth})
  elseif roll <= 95 then
    best[id] = (best[id] or 40000) + math.random(0, 400)
    return wrk.format("POST", "/v1/boards/total/scores",
      {["Authorization"] = auth, ["Content-Type"] = "application/json"},
      '{"score":' .. best[id] .. '}')
  else
    return wrk.format("PUT", "/v1/saves/bench",
      {["Authorization"] = auth, ["Content-Type"] = "application/json", ["If-Match"] = "*"}, saveBody)
  end
end

function done(summary, latency, requests)
  local errors = summary.errors.connect + summary.errors.read + summary.errors.write +
                 summary.errors.status + summary.errors.timeout
  io.write(string.format("RESULT rate=%.1f requests=%d errors=%d non2xx=%d timeouts=%d p50_ms=%.2f p99_ms=%.2f max_ms=%.2f\n",
    summary.requests / (summary.duration / 1e6), summary.requests, errors, summary.errors.status,
    summary.errors.timeout, latency:percentile(50) / 1000, latency:percentile(99) / 1000, latency.max / 1000))
end

# The platform services of a scripted run: each call forced to never answer
# ends in its failure at the 10 s limit; the local services answer on the
# next frame. No game screen calls them yet, so the script calls them itself.
expect-scene Title
network off
call-service reachability
network on
call-service reachability
service sign-in never
call-service sign-in
wait 10.1
service sign-in ok
call-service sign-in
wait 0.1
service post never
call-service post 1200
wait 10.1
service post ok
call-service post 1200
wait 0.1
service load never
call-service load
wait 10.1
service load ok
call-service load
call-service load-top
wait 0.1
service view never
call-service view
wait 10.1
service view ok
call-service view
wait 0.1
expect-shown LeaderboardView/Panel/Rows/List/Row1
expect-text LeaderboardView/Panel/Rows/List/Row1/Score 1200
tap LeaderboardView/Panel/Close
wait 0.1
expect-hidden LeaderboardView
call-service view
wait 0.1
back
wait 0.1
expect-hidden LeaderboardView
service open-save never
call-service open-save ScriptSlot
wait 10.1
service commit-save never
call-service commit-save ScriptSlot abc
wait 10.1
service commit-save ok
call-service commit-save ScriptSlot abcdef
wait 0.1
service read-save never
call-service read-save ScriptSlot
wait 10.1
service read-save ok
call-service read-save ScriptSlot
wait 0.1
expect-file data/cloud/saves/ScriptSlot.json
service delete-save never
call-service delete-save ScriptSlot
wait 10.1
service remote-settings never
call-service remote-settings
wait 10.1
service remote-settings ok
call-service remote-settings
wait 0.1
service web-view never
call-service web-view https://example.com/credits
wait 10.1
service web-view ok
call-service web-view https://example.com/credits
wait 0.1
back
call-service web-view-close
service capture never
call-service capture shot.png
wait 10.1
service capture ok
call-service capture shot.png
wait 0.1
expect-file shot.png
call-service share jp.naver.line.android "私は今テスト！"
call-service open-url "https://www.google.com/search?q=%E3%81%82"
call-service open-url "javascript:alert(1)"
expect-scene Title

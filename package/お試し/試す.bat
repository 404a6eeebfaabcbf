@echo off
rem Tavik をホスト CAD プログラムなしで試します。
rem 見本.txt を作業ファイルにして、この中の「作業」フォルダーで Tavik.exe を
rem 動かし、書き戻された作業ファイルをメモ帳で開きます。
rem 引数を付けると、その引数で Tavik.exe を起動します (例: 試す.bat 2 6)。
rem 引数がなければ 1 1 (閉じた円を、中心と円周上の点から作図) です。
setlocal
set "here=%~dp0"
set "work=%~dp0作業"
if not exist "%here%..\Tavik.exe" goto missing
if not exist "%work%\" mkdir "%work%"
copy /y "%here%..\Tavik.exe" "%work%\Tavik.exe" >nul
copy /y "%here%見本.txt" "%work%\JWC_TEMP.TXT" >nul
set "arguments=%*"
if "%~1"=="" set "arguments=1 1"
echo Tavik.exe %arguments% を実行します。
start "" /wait /d "%work%" "%work%\Tavik.exe" %arguments%
start "" notepad "%work%\JWC_TEMP.TXT"
exit /b 0

:missing
echo Tavik.exe が見つかりません。
echo 「お試し」フォルダーは、Tavik.exe のあるフォルダーの中に置いてください。
pause
exit /b 1

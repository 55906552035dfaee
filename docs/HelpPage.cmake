# SPDX-License-Identifier: MIT
# The help page abi.html, one for each system the program is built for, from one template:
# docs/abi.html.in holds the page, and what differs between the systems (where the settings are,
# the program's folder, making a list of one's own and putting it in place, the console program)
# is set here, each part once, the two systems' texts side by side. The texts are HTML.
#
#   pindora_help_page(<Linux|Windows> <output file>)
#
# The template's @NAME@ are filled from the variables of that name; one that none defines stops
# the build, rather than leaving a hole in the page.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/abi.html.in)

function(pindora_help_page system output)
  set(HELP_SYSTEM ${system})
  if(system STREQUAL "Linux")
    set(HELP_SETTINGS_FILE [=[Need on failis <code>Tolvara.ini</code> kaustas <code>$XDG_CONFIG_HOME</code>, kui see
keskkonnamuutuja on määratud, muidu kaustas <code>~/.config</code>.]=])
    set(HELP_SETTINGS_NONE [=[Kui faili veel ei ole, alustab programm vaikimisi seadetega.]=])
    set(HELP_PROGRAM_FOLDER [=[Programmi kaust on see kaust, kus asub programmi käivitatav fail. Paigaldatud programmil on see
<code>/usr/lib/pindora</code> (käsud <code>/usr/bin/pindora</code> ja
<code>/usr/bin/pindora-search</code> on viidad sinna); lähtekoodist ehitatud programmil
<code>build/bin</code>.]=])
    set(HELP_LF_ONLY [=[, nagu tavalises Linuxi tekstifailis,]=])
    set(HELP_OWN_LIST [=[<p><strong>Oma nimekirja kasutamiseks</strong> kirjuta see tavalise tekstifailina (UTF-8), üks koht
reale, ja teisenda see Pindora kujule:</p>
<pre>sed -e 's/\r*$/\r/' -e '$a\' nimekiri.txt | iconv -f UTF-8 -t WINDOWS-1257 &gt; Maa.dat &amp;&amp; printf '\032' &gt;&gt; Maa.dat</pre>
<p>Linnade faili jaoks kirjuta <code>Maa.dat</code> asemele <code>Linnad.dat</code>. Kui failis on
märke, mida Windows-1257 ei tunne (näiteks vene tähed), lõpetab <code>iconv</code> veateatega ja
baiti 26 ei lisata; paranda need read ja teisenda uuesti. Kui üks failidest peab jääma tühjaks, piisab ühest baidist 26:
<code>printf '\032' &gt; Linnad.dat</code>.</p>
<p>Seejärel pane failid programmi kausta:</p>
<ul>
  <li>paigaldatud programmi puhul <code>sudo cp Linnad.dat Maa.dat /usr/lib/pindora/</code>
    (paketi uuendamine paneb kaasa tulnud failid tagasi);</li>
  <li>või tee programmist endale koopia, millel on oma kataloog:
    <code>cp -r /usr/lib/pindora ~/minu-pindora</code>, pane failid kausta
    <code>~/minu-pindora</code> ja käivita <code>~/minu-pindora/pindora</code>. Kopeeri programm,
    ära tee sellele viita: viit leiab alati algse kausta.</li>
</ul>
<p>Terminalis saab otsida ka mõnes muus kaustas olevatest failidest:
<code>pindora-search --dir ~/kohad tartu</code>.</p>]=])
    set(HELP_SEARCH_INTRO [=[Käsk <code>pindora-search</code> teeb sama otsingu ilma aknata.]=])
    set(HELP_SEARCH_TEXT [=[Otsingusõna loetakse keskkonna lokaadi
kooditabelis (C-lokaadis UTF-8), väljund on UTF-8 kodeeringus.]=])
    set(HELP_SEARCH pindora-search)
    set(HELP_MISSING_FILE /kaust/Maa.dat)
    set(HELP_SEARCH_MORE [=[<code>man pindora-search</code>]=])
    set(HELP_LICENCE_FILES [=[Litsentsi tekst ja
andmete kasutustingimused on paigaldatud programmil kaustas <code>/usr/share/doc/pindora</code>.]=])
  elseif(system STREQUAL "Windows")
    set(HELP_SETTINGS_FILE [=[Need on failis <code>%APPDATA%\Tolvara.ini</code>, sinu
kasutajakonto rakenduste andmete kaustas (näiteks <code>C:\Users\Jüri\AppData\Roaming</code>;
Exploreri aadressiribale võib kirjutada lihtsalt <code>%APPDATA%</code>). Kui seda faili veel ei
ole, loeb programm alguseks Windowsi kaustas (tavaliselt <code>C:\Windows</code>) oleva faili
<code>Tolvara.ini</code>, kui see on olemas; programm kirjutab alati ainult sinu enda faili.]=])
    set(HELP_SETTINGS_NONE [=[Kui kumbagi faili ei ole, alustab programm vaikimisi seadetega.]=])
    set(HELP_PROGRAM_FOLDER [=[Programmi kaust on see kaust, kus asub <code>pindora.exe</code>. Paigaldaja paneb programmi
kausta <code>%LOCALAPPDATA%\Programs\Pindora</code> (kui paigaldamisel teist kausta ei valitud) ja
Start-menüüsse kirje <strong>Pindora</strong>; zip-failist lahti pakitud programmil on see kaust,
kuhu see lahti pakiti. Paigaldatud programmi eemaldamiseks ava Windowsi
<strong>Sätted → Rakendused</strong>, vali loendist <strong>Pindora</strong> ja <strong>Desinstalli</strong>
(vanemas Windowsis Juhtpaneel → Programmid ja funktsioonid); seadete fail
<code>Tolvara.ini</code> jääb alles. Kui Pindora töötab, palub paigaldaja või eemaldaja selle
enne sulgeda.]=])
    set(HELP_LF_ONLY [=[ (nii salvestavad mõned redaktorid Unixi reavahetusega)]=])
    set(HELP_OWN_LIST [=[<p><strong>Oma nimekirja kasutamiseks</strong> kirjuta see tekstiredaktoris, üks koht reale, ja
salvesta kodeeringus <strong>Windows-1257</strong> (Balti) nimega <code>Maa.dat</code>. Näiteks
Notepad++ teeb seda nii (ingliskeelse menüüga): <em>Encoding → Character sets → Baltic →
Windows-1257</em>, siis <em>File → Save As</em>. Windowsi Notepad salvestab kodeeringus
Windows-1257 siis, kui salvestamisel on valitud kodeering <em>ANSI</em> ja Windowsi keeleks
mitte-Unicode-programmidele on valitud eesti (või läti, leedu) keel; UTF-8 kodeeringus salvestatud
failis näitab Pindora täpitähtede asemel kaht märki. Windowsi redaktorid lõpetavad read märkidega
CR LF, nagu vaja. Baiti 26 ei ole faili lõppu vaja: ilma selleta loetakse fail lõpuni.</p>
<p>Linnade faili jaoks salvesta nimega <code>Linnad.dat</code>. Kui redaktor ütleb, et mõnda
märki ei saa Windows-1257 kodeeringus salvestada (näiteks vene tähti), paranda need read. Kui üks
failidest peab jääma tühjaks, piisab tühjast failist (0 baiti).</p>
<p>Seejärel pane failid programmi kausta:</p>
<ul>
  <li>paigaldatud programmi puhul kausta <code>%LOCALAPPDATA%\Programs\Pindora</code> (kirjuta
    see Exploreri aadressiribale) kaasa tulnud failide asemele (uuendamine paneb kaasa tulnud
    failid tagasi);</li>
  <li>või tee programmist endale koopia, millel on oma kataloog: kopeeri kogu programmi kaust
    näiteks kausta <code>Dokumendid\Minu Pindora</code>, pane failid sinna ja käivita sealt
    <code>pindora.exe</code>. Kopeeri kaust, otseteest ei piisa: otsetee käivitab programmi
    algses kaustas.</li>
</ul>
<p>Käsureal saab otsida ka mõnes muus kaustas olevatest failidest:
<code>pindora-search.exe --dir "%USERPROFILE%\kohad" tartu</code>.</p>]=])
    set(HELP_SEARCH_INTRO [=[Programm <code>pindora-search.exe</code> programmi kaustas teeb sama otsingu
ilma aknata, käsureal (Command Prompt, PowerShell või Windows Terminal), näiteks pärast käsku
<code>cd /d "%LOCALAPPDATA%\Programs\Pindora"</code>.]=])
    set(HELP_SEARCH_TEXT [=[Otsingusõna loetakse märkidena, olgu konsooli
koodileht milline tahes; konsooli tulevad read märkidena, faili või teise programmi sisendisse
UTF-8 kodeeringus.]=])
    set(HELP_SEARCH pindora-search.exe)
    set(HELP_MISSING_FILE [=[C:\kaust\Maa.dat]=])
    set(HELP_SEARCH_MORE [=[<code>pindora-search.exe --help</code>]=])
    set(HELP_LICENCE_FILES [=[Litsentsi tekst on
programmi kaustas failis <code>LICENSE.txt</code>, andmete allikas ja kehtivuse kuupäev ka failis
<code>README.txt</code>.]=])
  else()
    message(FATAL_ERROR "No help page for ${system}")
  endif()

  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/abi.html.in template)
  string(REGEX MATCHALL "@[A-Za-z_][A-Za-z_0-9]*@" names "${template}")
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    string(REPLACE "@" "" name ${name})
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "docs/abi.html.in: nothing fills @${name}@ in the page for ${system}")
    endif()
  endforeach()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/abi.html.in ${output} @ONLY)
endfunction()

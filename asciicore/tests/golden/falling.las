~VERSION INFORMATION
VERS.               2.0                 : CWLS LOG ASCII STANDARD - VERSION 2.0
WRAP.               NO                  : One line per depth step
~WELL INFORMATION
STRT .M      1002.0000                :START DEPTH   
STOP .M      1000.0000                 :STOP DEPTH  
STEP .M     -0.5000                   :STEP   
NULL .              -999.25             : NULL VALUE
~CURVE INFORMATION
DEPT.M                                  : DEPTH
GR.GAPI                                 : GAMMA RAY
~A  DEPT       GR
1002.0000 49.25
1001.5000 48.25
1001.0000 47.25
1000.5000 46.25
1000.0000 45.25

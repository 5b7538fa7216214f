#Converted for the field office
~VERSION INFORMATION
VERS.           2.0   :Kolvane Log ASCII Standard - VERSION 2.0
WRAP.           NO    :One Line per depth step
PROD.  Veltrane   :LAS Producer
PROG.  DLIS to ASCII 2.1                               :LAS Program name and version
CREA.        2001/03/05 14:07                          :LAS Creation date {YYYY/MM/DD hh:mm}
SOURCE.     well_012.dlis                              :DLIS File Name
FILE-ID.     MAIN                                      :File Identification Number
DLIS_CREA.     2001/03/05 09:30                        :DLIS Creation time {YYYY/MM/DD hh:mm}
#--------------------------------------------------
~WELL INFORMATION
#MNEM.UNIT      DATA             DESCRIPTION
#---- ------ --------------   -----------------------------
STRT .M       1000.000       :START DEPTH     
STOP .M       1002.000       :STOP DEPTH     
STEP .M          0.500       :STEP     
NULL .          -999.25      :NULL VALUE
COMP .        ACME Oil                                 :COMPANY
WELL .        Well 7                                   :WELL
FLD  .        Wildcat                                  :FIELD
LOC  .        12-34-56                                 :LOCATION
CNTY .        Rogaland                                 :COUNTY
STAT .                                                 :STATE
CTRY .        Norway                                   :COUNTRY
API  .        42-123-45678                             :API NUMBER
UWI  .                                                 :UNIQUE WELL ID
DATE .        05-Mar-2001                              :LOG DATE {DD-MMM-YYYY}
SRVC .        Logging Co                               :SERVICE COMPANY
LATI .DEG     58.97                                    :LATITUDE
LONG .DEG     5.73                                     :LONGITUDE
GDAT .                                                 :GeoDetic Datum
#-----------------------------------------------------------------------------
~PARAMETER INFORMATION
#MNEM.UNIT    VALUE                      DESCRIPTION
#---- -----   --------------------       ------------------------
BHT  .DEGF     302.89994                 :BHT long
MUD  .G/C3       1.25000                 :MUD long
RUN  .          2                        :RUN NUMBER
PDAT .                                   :Permanent Datum
EPD  .M          12.500000               :Elevation of Permanent Datum above Mean Sea Level
LMF  .                                   :Logging Measured From (Name of Logging Elevation Reference)
APD  .                                   :Elevation of Depth Reference (LMF) above Permanent Datum
#-----------------------------------------------------------------------------
~CURVE INFORMATION
#MNEM.UNIT   API CODE                                  DESCRIPTION
#---- -----  --------                                  -----------------------
DEPT .M                                                :DEPTH (BOREHOLE) {F10.3}
GR   .GAPI                                             :GR long {F11.3}
RHOB .G/C3                                             :RHOB long {F11.4}
RT   .OHMM                                             :RT long {F11.3}
WAVE[2].MV                                             :WAVE long {AF11.3}
~OTHER
   Depths are driller's depths
#-----------------------------------------------------------------------------
# 
#     DEPT        GR        RHOB        RT      WAVE[2]
#
~A  
  1000.000     45.250     2.3500     12.500      3.000
  1000.500     46.250     2.3600     11.500      4.000
  1001.000     47.250     2.3700     10.500      5.000
  1001.500     48.250     2.3800      9.500      6.000
  1002.000     49.250     2.3900      8.500      7.000

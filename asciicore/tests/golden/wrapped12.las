~VERSION INFORMATION
VERS.           1.2   :Kolvane Log ASCII Standard - VERSION 1.2
WRAP.           YES   :Multiple lines per depth step
PROD.  Veltrane   :LAS Producer
PROG.  DLIS to ASCII 2.1                               :LAS Program name and version
CREA.        2001/03/05 14:07                          :LAS Creation date {YYYY/MM/DD hh:mm}
SOURCE.     well_012.dlis                              :DLIS File Name
FILE-ID.     MAIN                                      :File Identification Number
#--------------------------------------------------
~WELL INFORMATION
#MNEM.UNIT      DATA             DESCRIPTION
#---- ------ --------------   -----------------------------
STRT .M       1000.000       :START DEPTH     
STOP .M       1001.000       :STOP DEPTH     
STEP .M          0.500       :STEP     
NULL .          -999.25      :NULL VALUE
COMP .                 COMPANY:                                     
WELL .                    WELL:  Well A                             
FLD  .                   FIELD:                                     
LOC  .                LOCATION:                                     
CNTY .                  COUNTY:                                     
STAT .                   STATE:                                     
CTRY .                 COUNTRY:                                     
SRVC .         SERVICE COMPANY:                                     
API  .              API NUMBER:                                     
DATE .                LOG DATE:  
UWI  .          UNIQUE WELL ID:                                     
#-----------------------------------------------------------------------------
~PARAMETER INFORMATION
#MNEM.UNIT    VALUE                      DESCRIPTION
#---- -----   --------------------       ------------------------
RUN  .                                   :RUN NUMBER
PDAT .                                   :Permanent Datum
EPD  .                                   :Elevation of Permanent Datum above Mean Sea Level
LMF  .                                   :Logging Measured From (Name of Logging Elevation Reference)
APD  .                                   :Elevation of Depth Reference (LMF) above Permanent Datum
#-----------------------------------------------------------------------------
~CURVE INFORMATION
#MNEM.UNIT   API CODE                                  DESCRIPTION
#---- -----  --------                                  -----------------------
DEPT .M                                                :DEPTH (BOREHOLE) {F10.3}
C01  .MV                                               :C01 long {F11.3}
C02  .MV                                               :C02 long {F11.3}
C03  .MV                                               :C03 long {F11.3}
C04  .MV                                               :C04 long {F11.3}
C05  .MV                                               :C05 long {F11.3}
C06  .MV                                               :C06 long {F11.3}
C07  .MV                                               :C07 long {F11.3}
C08  .MV                                               :C08 long {F11.3}
C09  .MV                                               :C09 long {F11.3}
C10  .MV                                               :C10 long {F11.3}
C11  .MV                                               :C11 long {F11.3}
C12  .MV                                               :C12 long {F11.3}
C13  .MV                                               :C13 long {F11.3}
C14  .MV                                               :C14 long {F11.3}
C15  .MV                                               :C15 long {F11.3}
C16  .MV                                               :C16 long {F11.3}
C17  .MV                                               :C17 long {F11.3}
C18  .MV                                               :C18 long {F11.3}
C19  .MV                                               :C19 long {F11.3}
C20  .MV                                               :C20 long {F11.3}
C21  .MV                                               :C21 long {F11.3}
C22  .MV                                               :C22 long {F11.3}
C23  .MV                                               :C23 long {F11.3}
C24  .MV                                               :C24 long {F11.3}
#-----------------------------------------------------------------------------
# DEPT       
#     C01        C02        C03        C04        C05        C06        C07        
#     C08        C09        C10        C11        C12        C13        C14        
#     C15        C16        C17        C18        C19        C20        C21        
#     C22        C23        C24        
~A  
1000.000
     1.000      2.000      3.000      4.000      5.000      6.000      7.000
     8.000      9.000     10.000     11.000     12.000     13.000     14.000
    15.000     16.000     17.000     18.000     19.000     20.000     21.000
    22.000     23.000     24.000
1000.500
     1.100      2.100      3.100      4.100      5.100      6.100      7.100
     8.100      9.100     10.100     11.100     12.100     13.100     14.100
    15.100     16.100     17.100     18.100     19.100     20.100     21.100
    22.100     23.100     24.100
1001.000
     1.200      2.200      3.200      4.200      5.200      6.200      7.200
     8.200      9.200     10.200     11.200     12.200     13.200     14.200
    15.200     16.200     17.200     18.200     19.200     20.200     21.200
    22.200     23.200     24.200

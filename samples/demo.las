# Demonstration data written for the Veltrane suite; not from any well.
~VERSION INFORMATION
 VERS.               2.0                 : CWLS LOG ASCII STANDARD - VERSION 2.0
 WRAP.               NO                  : ONE LINE PER DEPTH STEP
~WELL INFORMATION
#MNEM.UNIT          DATA                    DESCRIPTION
#---------          ----                    -----------
 STRT.M              1500.0000           : START DEPTH
 STOP.M              1502.0000           : STOP DEPTH
 STEP.M              0.2500              : STEP
 NULL.               -999.25             : NULL VALUE
 COMP.               VELTRANE DEMO OPERATING : COMPANY
 WELL.               DEMO 7-14-52-9W4    : WELL
 FLD.                NORTHERN LIGHTS     : FIELD
 LOC.                7-14-52-9W4M        : LOCATION
 PROV.               ALBERTA             : PROVINCE
 SRVC.               VELTRANE WIRELINE   : SERVICE COMPANY
 DATE.               04-MAR-2024         : LOG DATE
 UWI.                100071405209W400    : UNIQUE WELL ID
~CURVE INFORMATION
 DEPT.M                                  : 1  MEASURED DEPTH
 GR.GAPI                                 : 2  GAMMA RAY
 RHOB.G/C3                               : 3  BULK DENSITY
 NPHI.V/V                                : 4  NEUTRON POROSITY
~PARAMETER INFORMATION
 BHT.DEGC            41.5                : BOTTOM HOLE TEMPERATURE
 MDWT.KG/M3          1150                : MUD WEIGHT
~A  DEPTH       GR        RHOB      NPHI
 1500.0000   62.5000    2.3800    0.2100
 1500.2500   66.3354    2.3783    0.2149
 1500.5000   69.2318    2.3736    0.2196
 1500.7500   70.4800    2.3662    0.2236
 1501.0000   69.7744    2.3571    0.2268
 1501.2500   67.2878    2.3471    0.2290
 1501.5000   63.6290    2.3375    0.2299
 1501.7500   59.6937    2.3293    0.2297
 1502.0000   56.4456    2.3233    0.2282

add_library(tarvanel_calc STATIC ${CMAKE_SOURCE_DIR}/base/formula/Formula.cpp ${CMAKE_SOURCE_DIR}/base/formula/Formula.h
            ${CMAKE_SOURCE_DIR}/base/text/Money.cpp ${CMAKE_SOURCE_DIR}/base/text/Money.h)
target_include_directories(tarvanel_calc PUBLIC ${CMAKE_SOURCE_DIR}/base)
target_link_libraries(tarvanel_calc PUBLIC Qt6::Core)
add_library(tarvanel_payslip_calc STATIC ${CMAKE_SOURCE_DIR}/payroll/items/Unit_Fee_Formula.cpp
            ${CMAKE_SOURCE_DIR}/payroll/payslip/Unit_Fee_PayslipCalc.cpp ${CMAKE_SOURCE_DIR}/payroll/payslip/Unit_Fee_PayslipCalc.h)
target_include_directories(tarvanel_payslip_calc PUBLIC ${CMAKE_SOURCE_DIR}/payroll)
target_link_libraries(tarvanel_payslip_calc PUBLIC tarvanel_calc)
target_include_directories(tarvanel_payslip_calc PUBLIC $<TARGET_PROPERTY:Qt6::Sql,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(tarvanel_payslip_calc PRIVATE -ffunction-sections -fdata-sections)
set_target_properties(tarvanel_calc tarvanel_payslip_calc PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
target_link_options(tarvanel_payslip_calc INTERFACE "LINKER:--gc-sections")

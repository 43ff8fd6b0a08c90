-- Keeps the detailed payroll report's three item lists of an employment type (information, deductions,
-- benefits, each in report order) in place of the saved ones: at most 99 items, each in one list. Runs as
-- the caller, so the table's right (641) and row security hold for this writer as for any other.
-- p_version: the version of the lists ('fee.reportitems') the window read, null when none were stored; lists
-- changed, made or cleared since are refused (SQLSTATE TV001). Returns the lists' version after the save,
-- which a further save from the same window sends.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SavePriorityReportFee(integer, integer, varchar[], varchar[], varchar[]);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePriorityReportFee(p_company integer, p_employee integer, p_info varchar[],
                                                           p_under varchar[], p_add varchar[],
                                                           p_version bigint DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF cardinality(coalesce(p_info, '{}')) + cardinality(coalesce(p_under, '{}'))
       + cardinality(coalesce(p_add, '{}')) > 99 THEN
        RAISE EXCEPTION '%', 'تعداد عوامل شما بیشتر از 99 مورد می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Fee_PriorityReportFee
                                         WHERE Company = p_company AND EmployeeCode = p_employee) THEN
        PERFORM Main.SP_CheckRecordVersion('fee.reportitems', p_company, ARRAY[p_employee::text], p_version);
    END IF;
    DELETE FROM Tbl_Fee_PriorityReportFee
     WHERE Company = p_company AND EmployeeCode = p_employee;
    INSERT INTO Tbl_Fee_PriorityReportFee (Company, EmployeeCode, ListKind, Sort, ItemName)
    SELECT p_company, p_employee, l.Kind, u.Sort, u.ItemName
      FROM (VALUES (0, coalesce(p_info, '{}')), (1, coalesce(p_under, '{}')), (2, coalesce(p_add, '{}'))) l(Kind, Items)
     CROSS JOIN LATERAL unnest(l.Items) WITH ORDINALITY u(ItemName, Sort);
    RETURN Main.Fun_RecordVersion('fee.reportitems', p_company, ARRAY[p_employee::text]);
EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION '%', 'هر عامل تنها در یکی از گروه های مزایا، کسورات و اطلاعاتی می آید.'
        USING ERRCODE = 'check_violation';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePriorityReportFee(integer, integer, varchar[], varchar[], varchar[], bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SavePriorityReportFee(integer, integer, varchar[], varchar[], varchar[], bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePriorityReportFee IS
    'Saves the detailed payroll report''s item lists of an employment type. Called by the detailed payroll report window.';

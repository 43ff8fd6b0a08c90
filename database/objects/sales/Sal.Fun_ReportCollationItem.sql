-- The code and name a line of the comparative sales report shows for one grouping item's key (the item
-- numbers of Sal.SP_ReportSaleCollation; goods and their groups keyed "RecNo-KindOfService"). A line
-- without a value reads "نامشخص". Not for users' roles: the report asks it for the lines it has made.
CREATE OR REPLACE FUNCTION Sal.Fun_ReportCollationItem(p_company integer, p_item integer, p_key text,
                                                      OUT Code text, OUT Name text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_id integer;
    v_kind integer;
BEGIN
    IF p_item = 1 THEN
        Code := ''; Name := 'فروش';
        RETURN;
    END IF;
    IF p_key IS NULL OR p_key = '' OR p_key LIKE '-%' OR p_key LIKE '%-' THEN
        Code := ''; Name := 'نامشخص';
        RETURN;
    END IF;
    v_id := split_part(p_key, '-', 1)::integer;
    v_kind := nullif(split_part(p_key, '-', 2), '')::integer;
    CASE p_item
        WHEN 2 THEN SELECT x.SaleCenterCode, x.SaleCenterName INTO Code, Name FROM Sal.View_DefineSaleCenter x
                     WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 3 THEN SELECT x.GroupCode, x.GroupName INTO Code, Name FROM Sal.Tbl_GroupCustomer x
                     WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 4 THEN SELECT x.CustomerCode, x.CustomerName INTO Code, Name FROM Sal.View_DefineCustomer x
                     WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 5 THEN
            IF v_kind = 2 THEN
                SELECT x.GroupCode, x.GroupName INTO Code, Name FROM Sal.Tbl_GroupService x
                 WHERE x.Company = p_company AND x.RecNo = v_id;
            ELSE
                SELECT x.GroupCode, x.GroupName INTO Code, Name FROM Sal.Tbl_GroupObject x
                 WHERE x.Company = p_company AND x.RecNo = v_id;
            END IF;
        WHEN 6 THEN SELECT x.CodeObject, x.NameObject INTO Code, Name FROM Sal.View_ObjectsAndServices x
                     WHERE x.Company = p_company AND x.RecNo = v_id AND x.KindOfService = v_kind;
        WHEN 7 THEN SELECT x.BelongCode, x.BelongName INTO Code, Name FROM Sal.Tbl_DefineBelong x
                     WHERE x.Company = p_company AND x.RecNo = v_id;
        -- A place's own key is Parent (Child is the place above it).
        WHEN 8, 9 THEN SELECT coalesce(x.Code, x.Parent::text), x.Name INTO Code, Name FROM Tbl_Main_Geography x
                        WHERE x.Company = p_company AND x.Parent = v_id;
        WHEN 10 THEN SELECT x.SellerCode, x.SellerName INTO Code, Name FROM Sal.View_DefineSeller x
                      WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 11 THEN SELECT x.ProcessCode, x.ProcessName INTO Code, Name FROM Sal.Tbl_DefineProcess x
                      WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 12 THEN SELECT h.DocumentNo::text, coalesce(f.FormName || ' ', '') || h.DocumentNo || ' - '
                            || h.DocumentDate INTO Code, Name
                       FROM Sal.Tbl_HeadDocument h
                       LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
                      WHERE h.Company = p_company AND h.RecNo = v_id;
        WHEN 13 THEN SELECT x.CodeProject, x.NameProject INTO Code, Name FROM Tbl_Acc_DefineProject x
                      WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 14 THEN SELECT x.TreatyCode, x.TreatyName INTO Code, Name FROM Sal.View_DefineTreaty x
                      WHERE x.Company = p_company AND x.RecNo = v_id;
        WHEN 15 THEN SELECT x.CodeFormal, x.NameFormal INTO Code, Name FROM View_Acc_ListFormal x
                      WHERE x.Company = p_company AND x.RecNo = v_id;
        ELSE NULL;
    END CASE;
    Code := coalesce(Code, p_key);
    Name := coalesce(Name, 'نامشخص');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReportCollationItem(integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ReportCollationItem IS
    'Code and name of one grouping value of the comparative sales report. Called by Sal.SP_ReportSaleCollation.';

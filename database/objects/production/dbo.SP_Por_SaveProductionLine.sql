-- Saves a production line and its stations in one: p_line 0 makes a new line (right 7257), another key
-- changes that line (7258) of the session's company. p_stations is the line's whole list, each
-- {"RowID": kept row or 0, "PriorityStation", "RNCostCenter", "Des"}; stored stations of the line that are
-- not in it go, and only this line's (ParentKind 1) stations are touched. A station's detail-account group
-- is its cost centre's. p_version: the version of the stored line ('por.line', its stations included) its
-- window read; one changed since is refused (SQLSTATE TV001). Returns the line's key.
DROP FUNCTION IF EXISTS dbo.SP_Por_SaveProductionLine(integer, integer, text, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveProductionLine(p_company integer, p_line integer, p_name text,
                                                         p_basis integer, p_stations jsonb,
                                                         p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
    v_line integer := coalesce(p_line, 0);
BEGIN
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'نام خط تولید را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF v_line = 0 THEN
        PERFORM dbo.Fun_Por_RequireRight(7257);
        INSERT INTO Tbl_Por_DefineProductLine (Company, NameProductLine, Linebasis)
        VALUES (v_company, btrim(p_name), coalesce(p_basis, 0)) RETURNING RowId INTO v_line;
    ELSE
        PERFORM dbo.Fun_Por_RequireRight(7258);
        PERFORM 1 FROM Tbl_Por_DefineProductLine WHERE Company = v_company AND RowId = v_line FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'خط تولید پیدا نشد' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its stations are replaced by those sent: the line as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('por.line', v_company, ARRAY[v_line::text], p_version);
        UPDATE Tbl_Por_DefineProductLine SET NameProductLine = btrim(p_name), Linebasis = coalesce(p_basis, 0)
         WHERE Company = v_company AND RowId = v_line;
    END IF;
    CREATE TEMP TABLE Tmp_Por_Stations ON COMMIT DROP AS
    SELECT coalesce((s ->> 'RowID')::integer, 0) AS RowID, coalesce((s ->> 'PriorityStation')::smallint, 1) AS Priority,
           (s ->> 'RNCostCenter')::integer AS RNCostCenter, left(s ->> 'Des', 200) AS Des
      FROM jsonb_array_elements(coalesce(p_stations, '[]')) s;
    IF EXISTS (SELECT 1 FROM Tmp_Por_Stations WHERE RNCostCenter IS NULL) THEN
        RAISE EXCEPTION 'ایستگاه را انتخاب کنید' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Por_ProductionLineStation l
     WHERE l.Company = v_company AND l.ParentKind = 1 AND l.RefDRecNo = v_line
       AND l.RowID NOT IN (SELECT s.RowID FROM Tmp_Por_Stations s);
    UPDATE Tbl_Por_ProductionLineStation l
       SET PriorityStation = s.Priority, RNCostCenter = s.RNCostCenter, Des = s.Des,
           RNGroupCostCenterFormal = c.RNGroupFormal
      FROM Tmp_Por_Stations s
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_company AND c.RecNo = s.RNCostCenter
     WHERE l.Company = v_company AND l.ParentKind = 1 AND l.RefDRecNo = v_line AND l.RowID = s.RowID;
    INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, PriorityStation, RNCostCenter,
                                               RNGroupCostCenterFormal, Des)
    SELECT v_company, 1, v_line, s.Priority, s.RNCostCenter, c.RNGroupFormal, s.Des
      FROM Tmp_Por_Stations s
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_company AND c.RecNo = s.RNCostCenter
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionLineStation l
                        WHERE l.Company = v_company AND l.ParentKind = 1 AND l.RefDRecNo = v_line
                          AND l.RowID = s.RowID);
    DROP TABLE Tmp_Por_Stations;
    RETURN v_line;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveProductionLine(integer, integer, text, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveProductionLine(integer, integer, text, integer, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveProductionLine IS
    'Saves a production line with its stations. Called by the production line window (TForm_Por_ProductLineDefinition).';

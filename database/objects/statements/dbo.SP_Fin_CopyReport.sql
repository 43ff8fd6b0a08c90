-- Copies a booklet whole, in one transaction: a new booklet from the given definition, and of the source
-- booklet its pages, their elements, the elements' sum items, note references, importance levels and
-- account formula lines, every key between them mapped to the copies. A sum item, note reference or level
-- naming an element outside the source booklet is not carried over as a key to the copy: a sum item and a
-- note reference are left out, a level's element is left empty. The references are written once every
-- element is there, since each is checked against the base element it reads. Runs with the caller's
-- rights, so the booklet rights (4082) and the company's row security hold. Returns the new booklet's key.
CREATE OR REPLACE FUNCTION dbo.SP_Fin_CopyReport(p_source integer, p_name varchar, p_base integer,
                                                 p_current_year integer, p_previous_year integer,
                                                 p_end_date integer, p_title varchar)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_target integer;
    v_pages jsonb;
    v_elements jsonb;
BEGIN
    SELECT r.CompanyID INTO v_company FROM Fin_Reports r WHERE r.ReportID = p_source;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گزارشی تعریف نشده است' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Fin_Reports (CompanyID, ReportName, ReportTitle, BaseCurrency, CurrentFiscalYear_RecNo,
                             PreviousFiscalYear_RecNo, CurrentEndDate)
    VALUES (v_company, p_name, COALESCE(p_title, ''), p_base, p_current_year, COALESCE(p_previous_year, 0),
            p_end_date)
    RETURNING ReportID INTO v_target;

    -- New keys are drawn first, so every later row finds its mapped key by the old one.
    SELECT COALESCE(jsonb_object_agg(p.PageID, nextval('dbo.fin_pages_pageid_seq')), '{}') INTO v_pages
      FROM Fin_Pages p WHERE p.ReportID = p_source;
    INSERT INTO Fin_Pages (PageID, Company, ReportID, PageName, NoteNumber, PaperKind, PageOrientation, PageNo,
                           DefFontName, DefFontSize, DefFontColor, DefFontStyle, PageTitle)
    SELECT (v_pages ->> p.PageID::text)::integer, p.Company, v_target, p.PageName, p.NoteNumber, p.PaperKind,
           p.PageOrientation, p.PageNo, p.DefFontName, p.DefFontSize, p.DefFontColor, p.DefFontStyle, p.PageTitle
      FROM Fin_Pages p WHERE p.ReportID = p_source;

    SELECT COALESCE(jsonb_object_agg(c.ComponentID, nextval('dbo.fin_components_componentid_seq')), '{}')
      INTO v_elements
      FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID WHERE p.ReportID = p_source;
    INSERT INTO Fin_Components (ComponentID, Company, PageID, cClassName, cLeft, cTop, cWidth, cHeight, cName,
                                cLineStyle, cCaption, cHint, cFontName, cFontSize, cFontStyle, cFontColor, cGroupID,
                                IsRadix, Refrence_cID_Radix, IsCompareYear, DataKind, cConstValue, cPercentValue)
    SELECT (v_elements ->> c.ComponentID::text)::integer, c.Company, (v_pages ->> c.PageID::text)::integer,
           c.cClassName, c.cLeft, c.cTop, c.cWidth, c.cHeight, c.cName, c.cLineStyle, c.cCaption, c.cHint,
           c.cFontName, c.cFontSize, c.cFontStyle, c.cFontColor, c.cGroupID, c.IsRadix, NULL, c.IsCompareYear,
           c.DataKind, c.cConstValue, c.cPercentValue
      FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID WHERE p.ReportID = p_source;
    -- The names carry the key (the class without its first letter, the key and the group).
    UPDATE Fin_Components c
       SET cName = substr(c.cClassName, 2) || '_' || c.ComponentID || '_GrpID' || c.cGroupID
      FROM Fin_Pages p WHERE p.PageID = c.PageID AND p.ReportID = v_target;
    UPDATE Fin_Components c
       SET Refrence_cID_Radix = (v_elements ->> s.Refrence_cID_Radix::text)::integer
      FROM Fin_Components s
     WHERE c.ComponentID = (v_elements ->> s.ComponentID::text)::integer
       AND v_elements ? s.Refrence_cID_Radix::text;

    INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus, OriginalItemID)
    SELECT s.Company, (v_elements ->> s.cSumResultID::text)::integer, (v_elements ->> s.cItemID::text)::integer,
           s.Add_Minus, (v_elements ->> s.OriginalItemID::text)::integer
      FROM Fin_FormSum s
     WHERE v_elements ? s.cSumResultID::text AND v_elements ? s.cItemID::text
     ORDER BY s.fID;

    INSERT INTO Fin_CompRelation (Company, cParent_ID, cChild_ID, Base_Amount)
    SELECT r.Company, (v_elements ->> r.cParent_ID::text)::integer, (v_elements ->> r.cChild_ID::text)::integer,
           r.Base_Amount
      FROM Fin_CompRelation r WHERE v_elements ? r.cParent_ID::text;

    INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, CodeFormal, CodeCostCenter,
                                 CodeProject, Add_Minus)
    SELECT l.Company, (v_elements ->> l.ComponentID::text)::integer, l.CodeTotal, l.CodeMoein, l.CodeFormal,
           l.CodeCostCenter, l.CodeProject, l.Add_Minus
      FROM Fin_Calculation l WHERE v_elements ? l.ComponentID::text
     ORDER BY l.CalcID;
    RETURN v_target;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fin_CopyReport(integer, varchar, integer, integer, integer, integer, varchar)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fin_CopyReport(integer, varchar, integer, integer, integer, integer, varchar)
    TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Fin_CopyReport IS
    'Copies a booklet with its pages, elements and their value definitions in one transaction; returns the new key. Called by the booklet dialog in copy mode.';

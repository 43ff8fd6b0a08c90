-- Gives a company the delivered personnel-file form a decree reads its cost centre and insurance from, when
-- the company has none of its own (none of the settings FeeBaseDate, FeeCostCenter and FeeInsuranceForm
-- chosen: null, or the 0 or -1 the settings window writes for a list left empty): the process
-- dbo.Fun_Fee_DeliveredFormTitle (a coding type of kind form) with three decree information items that
-- lead to a decree (the execution date, the insurance and the cost centre, these two
-- chosen from the company's own insurances and cost centres), and the settings naming them. Every row is the
-- company's own; the two catalogue entries the coded items list from are the installation's data dictionary,
-- made once when missing. The items take the highest free codes; an item title the company already uses
-- for another kind of item, or no free code, leaves the company without the form (its own set-up stays).
-- Callers as dbo.SP_Fee_SeedSystemItems.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SeedPersonnelForm(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, Rpt, pg_temp AS $$
DECLARE
    c_form_title constant text := dbo.Fun_Fee_DeliveredFormTitle();
    v_form integer;
    v_item integer;
    v_items integer[] := '{}';
    v_catalog integer;
    v_spec record;
BEGIN
    IF EXISTS (SELECT 1 FROM Main.Tbl_SystemManager
                WHERE Company = p_company
                  AND (FeeBaseDate > 0 OR FeeCostCenter > 0 OR FeeInsuranceForm > 0))
       OR EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes
                   WHERE ctSystem = p_company AND replace(ctTitle, ' ', '') = replace(c_form_title, ' ', '')) THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Rpt.Tbl_CatalogTables'), 0);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', true);
    FOR v_spec IN SELECT * FROM (VALUES (1, 'تاريخ اجرا', 9, NULL::text, NULL::text),
                                        (2, 'نوع بيمه', 7, 'dbo.Tbl_Fee_DefineInsurance', 'انواع بيمه'),
                                        (3, 'مرکز هزينه', 7, 'dbo.Tbl_Acc_DefineCostCenter', 'مراکز هزينه'))
                                AS s(Ord, Title, Kind, CatalogTable, CatalogTitle) ORDER BY Ord LOOP
        v_catalog := NULL;
        IF v_spec.CatalogTable IS NOT NULL THEN
            SELECT RecNo INTO v_catalog FROM Rpt.Tbl_CatalogTables
             WHERE lower(regexp_replace(replace(replace(TableNameEN, '[', ''), ']', ''), '^dbo\.', ''))
                   = lower(regexp_replace(v_spec.CatalogTable, '^dbo\.', ''))
             ORDER BY RecNo LIMIT 1;
            IF v_catalog IS NULL THEN
                SELECT coalesce(max(RecNo), 0) + 1 INTO v_catalog FROM Rpt.Tbl_CatalogTables;
                -- The data dictionary's entry is the installation's, whoever's company asks for it first.
                PERFORM Main.SP_SwitchRule('TableRights.rpt.tbl_catalogtables', true);
                INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN, TableNameFA)
                VALUES (v_catalog, 'dbo', v_spec.CatalogTable, v_spec.CatalogTitle);
                PERFORM Main.SP_SwitchRule('TableRights.rpt.tbl_catalogtables', false);
            END IF;
        END IF;
        SELECT BehoofCode INTO v_item FROM Tbl_Fee_BehoofMaster
         WHERE Company = p_company AND btrim(FarsiBehoof) = v_spec.Title;
        IF FOUND THEN
            -- The company's own item of that title serves only when it is the same kind of item.
            IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster
                            WHERE Company = p_company AND BehoofCode = v_item AND AgentTypeIndex = 2
                              AND BehoofTypeIndex = 0 AND INTypeIndex = v_spec.Kind
                              AND LinkedCodingTable IS NOT DISTINCT FROM v_catalog) THEN
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);
                RETURN;
            END IF;
        ELSE
            -- From the top of the codes down, clear of the system items' codes: users number theirs upward.
            SELECT max(c) INTO v_item FROM generate_series(1, 255) c
             WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = p_company AND BehoofCode = c)
               AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_SystemBehoof WHERE BehoofCode = c);
            IF v_item IS NULL THEN
                PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);
                RETURN;
            END IF;
            INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,
                                              INTypeIndex, LinkedCodingTable)
            VALUES (p_company, v_item, v_spec.Title, 2, 0, v_spec.Kind, v_catalog);
        END IF;
        v_items := v_items || v_item;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);

    LOOP
        v_form := nextval('Main.Seq_CodingTypes');
        EXIT WHEN NOT EXISTS (SELECT 1 FROM Main.Tbl_CodingTypes WHERE ID = v_form);
    END LOOP;
    INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone)
    VALUES (v_form, c_form_title, p_company, 1, 0);
    FOR i IN 1 .. array_length(v_items, 1) LOOP
        LOOP
            v_item := nextval('Main.Seq_FormItems');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM Main.Tbl_FormItems WHERE ID = v_item);
        END LOOP;
        INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat, fMandatory, RefParent)
        VALUES (v_item, p_company, v_form, v_items[i], i, 1, CASE WHEN i = 1 THEN 1 ELSE 0 END, 0);
    END LOOP;
    -- A company without its settings row yet gets them when the row is first written
    -- (dbo.Trg_Fee_DeliveredSettings): the settings window tells a new row by there being none.
    UPDATE Main.Tbl_SystemManager s
       SET FeeBaseDate = d.BaseDate, FeeCostCenter = d.CostCenter, FeeInsuranceForm = d.Form
      FROM dbo.Fun_Fee_DeliveredPersonnelForm(p_company) d
     WHERE s.Company = p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SeedPersonnelForm(integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SeedPersonnelForm IS
    'Gives a company without its own the delivered personnel form of the execution date, insurance and cost centre, with the settings naming them. Called by dbo.SP_Fee_SeedSystemItems.';

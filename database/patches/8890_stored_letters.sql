-- A name a company holds once is one name whichever forms of yeh and kaf it is written with: the edit control
-- stores the Arabic ones (the code page of the files the program exchanges has only those), while a workbook,
-- another program or a direct write may bring the Persian ones (ی, ک). Each unique index over such a name
-- compares the name folded to the stored forms, so «بانک ملی» and «بانك ملي» cannot both be made, by any
-- writer; the rows keep what was written.

-- The server's twin of fNormalizePersian (base/text/Unit_Keyboard).
CREATE OR REPLACE FUNCTION Main.Fun_StoredLetters(p_text text)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT translate(p_text, U&'\06CC\0649\06A9', U&'\064A\064A\0643')
$$;
COMMENT ON FUNCTION Main.Fun_StoredLetters IS
    'A text in the letter forms the program stores (Arabic yeh and kaf). Called by the unique indexes over the names a company holds once.';

-- Rebuilds a unique index (or unique constraint) over a name column on the folded name, keeping its name.
-- A table already holding two names that fold alike keeps its index as it was, with a notice: the patch does
-- not rename what users wrote.
CREATE OR REPLACE FUNCTION Main.SP_FoldUniqueName(p_index regclass, p_column text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_table regclass := (SELECT x.indrelid FROM pg_index x WHERE x.indexrelid = p_index);
    v_name text := (SELECT c.relname FROM pg_class c WHERE c.oid = p_index);
    v_schema text := (SELECT c.relnamespace::regnamespace::text FROM pg_class c WHERE c.oid = p_index);
    v_definition text := pg_get_indexdef(p_index);
    v_keys text := substr(v_definition, strpos(v_definition, ' USING '));
    v_constraint text := (SELECT o.conname FROM pg_constraint o WHERE o.conindid = p_index AND o.contype = 'u');
BEGIN
    v_keys := regexp_replace(v_keys, '\m' || lower(p_column) || '\M',
                             format('Main.Fun_StoredLetters(%I::text)', lower(p_column)), 'g');
    BEGIN
        EXECUTE format('CREATE UNIQUE INDEX %I ON %s %s', v_name || '_folded', v_table, v_keys);
        IF v_constraint IS NOT NULL THEN
            EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', v_table, v_constraint);
        ELSE
            EXECUTE format('DROP INDEX %s', p_index);
        END IF;
        EXECUTE format('ALTER INDEX %I.%I RENAME TO %I', v_schema, v_name || '_folded', v_name);
    EXCEPTION WHEN unique_violation THEN
        RAISE NOTICE '%: two names that differ only in the letters'' forms; its index is left as it was', v_table;
    END;
END $$;
REVOKE ALL ON FUNCTION Main.SP_FoldUniqueName(regclass, text) FROM PUBLIC;
COMMENT ON FUNCTION Main.SP_FoldUniqueName IS
    'Makes a unique index over a name compare the folded name (Main.Fun_StoredLetters). Called by the patches that make a table whose names a company holds once.';

SELECT Main.SP_FoldUniqueName(i::regclass, c)
  FROM (VALUES ('Clr.Tbl_DefineBascule_Name', 'BasculeName'),
               ('Clr.Tbl_NewDefineSpecial_Name', 'SpecialName'),
               ('dbo.Tbl_Acc_DefineBank_Name', 'NameBank'),
               ('dbo.Tbl_Acc_DefineDocumentSpecies_Company_NameDocumentSpecies_key', 'NameDocumentSpecies'),
               ('dbo.Tbl_Acc_DefineGroup_Name', 'NameGroup'),
               ('dbo.Tbl_Acc_DefineTotal_Name', 'NameTotal'),
               ('dbo.Tbl_Acc_DefineTypeMoein_Title', 'TypeName'),
               ('dbo.Tbl_Ass_DefineEdict_Name', 'NameEdict'),
               ('dbo.Tbl_Bud_DefineDocumentSpecies_Name', 'NameDocumentSpecies'),
               ('dbo.Tbl_Bud_DefineGroup_Name', 'NameGroup'),
               ('dbo.Tbl_Bud_DefineTotal_Name', 'NameTotal'),
               ('dbo.Tbl_Bud_FormalKey_Name', 'NameKey'),
               ('dbo.Tbl_Clr_DefineCellarKind_NameKind', 'NameKind'),
               ('dbo.Tbl_Clr_DefineObject_NameDes', 'NameObject'),
               ('dbo.Tbl_Clr_DefineObject_NameDes', 'DesObject'),
               ('dbo.Tbl_Clr_DefineScruple_Name', 'NameScruple'),
               ('dbo.Tbl_Fee_DefineArmInsurance_Place', 'NameArm'),
               ('dbo.Tbl_Fee_DefineArmTax_Company_NameArm_CityCode_key', 'NameArm'),
               ('dbo.UX_Fee_DefineEmployeeType_Name', 'EmployeeName'),
               ('dbo.Tbl_Fee_DefineInsurance_Name', 'NameInsurance'),
               ('dbo.Tbl_Loan_DefineDepositoryCash_Name', 'NameDepository'),
               ('Sal.Tbl_DefineBelong_Name', 'BelongName'),
               ('Sal.Tbl_DefineCommission_Name', 'CourseName'),
               ('Sal.Tbl_DefineDeliverySite_Name', 'SiteName'),
               ('Sal.Tbl_DefineGroupBelong_Name', 'GroupName'),
               ('Sal.Tbl_DefineProcess_Name', 'ProcessName'),
               ('Sal.Tbl_DefineSaleMethod_Name', 'MethodName'),
               ('Sal.Tbl_DefineService_Name', 'ServiceName'),
               ('Sal.Tbl_GroupAccount_Name', 'GroupName')) AS v(i, c);

-- The services warehouse («انبار خدمات») of a primary company that has no warehouse at all, made for a
-- document of the foreign-order and purchase invoice kinds (1167-1169) saved without one: code 1 in the
-- company's warehouse code length, active, of the first of the kind's inventory kinds (p_kinds, the kind's
-- KindCellar) the company has, with every warehouse right of the saving user p_user (none for the
-- installation, user 0). The saving user needs no right to define warehouses. Under a lock of the company,
-- so two first saves make one. Result: the warehouse, or NULL when the company has warehouses, is not the
-- primary one or has none of the kinds (the save then asks for a warehouse). Only the warehouse save calls
-- it, in its transaction.
CREATE OR REPLACE FUNCTION Clr.SP_ServicesCellar(p_company integer, p_user integer, p_kinds text)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_key integer;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Clr.SP_ServicesCellar'), p_company);
    -- Warehouses are made in the primary company only (dbo.Trg_Clr_PrimaryCompany).
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c WHERE c.Company = p_company)
       OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany m WHERE m.CompanyID = p_company AND m.IsPrimary = 1) THEN
        RETURN NULL;
    END IF;
    SELECT k.RecNo INTO v_kind FROM Tbl_Clr_DefineCellarKind k
     WHERE k.Company = p_company AND Clr.Fun_CellarCodeListed(p_kinds, k.CodeKind)
     ORDER BY k.CodeKind::integer LIMIT 1;
    IF v_kind IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || t, true)
       FROM unnest(ARRAY['tbl_clr_definecellar', 'tbl_clr_physicalplace', 'tbl_clr_cellarkind',
                         'tbl_clr_permissioncellar']) t;
    v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'View_Acc_ListFormal', 1);
    INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active)
    SELECT v_key, p_company, lpad('1', greatest(coalesce((SELECT coalesce(m.ClrLenCellar, 0)
                                        FROM Main.Tbl_SystemManager m WHERE m.Company = p_company), 3), 1), '0'),
           'انبار خدمات', 1;
    INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind)
    VALUES (Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CellarKind', 1), p_company, v_key, v_kind);
    IF p_user <> 0 THEN
        INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,
                                              ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)
        VALUES (Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_PermissionCellar', 1), p_company, v_key, p_user,
                1, 1, 1, 1, 1, 1, 1, 1);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || t, false)
       FROM unnest(ARRAY['tbl_clr_definecellar', 'tbl_clr_physicalplace', 'tbl_clr_cellarkind',
                         'tbl_clr_permissioncellar']) t;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ServicesCellar(integer, integer, text) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_ServicesCellar IS
    'Makes the services warehouse of a primary company without any warehouse. Called by dbo.SP_Clr_SaveDocument for kinds 1167-1169.';

-- Changes the breakdown of product p_product (kind p_parent_kind) by its making method p_hmethod, and with it
-- every occurrence of that product and method in other trees (the nodes with that item, kind and method, the
-- product's own root among them), in one set for all of them:
--   1 add component p_object (kind p_kind, unit p_scruple or else its main unit, consumption, waste %, its
--     own method p_method)
--     beneath each, with the component's own breakdown of p_method copied under it; refused when the
--     component stands there already;
--   2 set the component's consumption and waste % beneath each; an activity p_project that differs from an
--     occurrence's becomes that occurrence's and its direct components';
--   3 remove each occurrence with everything beneath it (the product's own root included);
--   4 remove the component beneath each, with everything beneath it.
-- Paths are matched as paths: 5_17 reaches 5_17_... but never 5_170. The company's trees change one writer
-- at a time; the caller's rights write the rows, and a cycle is refused by the table's trigger. A method
-- whose data costing already keeps for a station (dbo.Fun_Cos_MethodInUse) is changed by none of them.
-- p_version: the version of the product's trees ('por.tree') the window read with the breakdown it shows;
-- a breakdown changed since is refused (SQLSTATE TV001). The other trees it changes move their versions.
DROP FUNCTION IF EXISTS dbo.SP_Por_UpdateNodeTree(integer, integer, integer, integer, integer, integer, integer,
                                                  numeric, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Por_UpdateNodeTree(p_type integer, p_parent_kind integer, p_product integer,
                                                     p_kind integer, p_object integer, p_scruple integer,
                                                     p_project integer, p_consumption numeric,
                                                     p_overhead integer, p_method integer, p_hmethod integer,
                                                     p_company integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first integer;
    v_count integer;
    v_rows integer := 0;
BEGIN
    PERFORM dbo.Fun_Por_TreeLock(p_company);
    PERFORM Main.SP_CheckRecordVersion('por.tree', p_company, ARRAY[p_product::text], p_version);
    IF dbo.Fun_Cos_MethodInUse(p_company, p_product, p_hmethod) THEN
        RAISE EXCEPTION 'از اطلاعات روش ساخت در عملیات بعدی استفاده شده!' USING ERRCODE = 'check_violation';
    END IF;
    IF p_type = 2 OR p_type = 1 THEN
        IF p_consumption IS NULL OR p_consumption <= 0 THEN
            RAISE EXCEPTION 'مقدار مصرف را وارد کنید' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    CREATE TEMP TABLE Tmp_Por_Occurrence ON COMMIT DROP AS
    SELECT t.id, t.patch, t.RNProduct, t.RNProject, (row_number() OVER (ORDER BY t.id))::integer - 1 AS position
      FROM Tbl_Por_NewProductTree t
     WHERE t.Company = p_company AND t.RNObject = p_product AND t.KindOfService = p_parent_kind
       AND t.MethodsCode = p_hmethod;
    SELECT count(*) INTO v_count FROM Tmp_Por_Occurrence;

    IF p_type = 1 AND v_count > 0 THEN
        IF EXISTS (SELECT 1 FROM Tmp_Por_Occurrence o
                     JOIN Tbl_Por_NewProductTree c ON c.Company = p_company AND c.Parent = o.id
                    WHERE c.RNObject = p_object AND c.KindOfService = p_kind) THEN
            RAISE EXCEPTION 'این کالا قبلا در زیر مجموعه تعریف شده است' USING ERRCODE = 'unique_violation';
        END IF;
        v_first := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Por_NewProductTree', v_count);
        CREATE TEMP TABLE Tmp_Por_Added ON COMMIT DROP AS
        SELECT v_first + o.position AS id, o.patch || '_' || (v_first + o.position) AS patch, o.RNProduct
          FROM Tmp_Por_Occurrence o;
        INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, RNProduct,
                                            MethodsCode, RNScruple, ConSumption, Overheadtime, RNProject,
                                            ProductStatus)
        SELECT p_company, v_first + o.position, o.id, o.patch || '_' || (v_first + o.position), p_object, p_kind,
               o.RNProduct, coalesce(p_method, 0),
               -- No unit named: the component's main unit, which its consumption is then in.
               coalesce(p_scruple, (SELECT v.RNScruple FROM Sal.View_ObjectsAndServicesNew v
                                     WHERE v.Company = p_company AND v.RecNo = p_object AND v.KindOfService = p_kind)),
               p_consumption, coalesce(p_overhead, 0),
               o.RNProject, 1
          FROM Tmp_Por_Occurrence o;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        IF coalesce(p_method, 0) <> 0 THEN
            v_rows := v_rows + dbo.Fun_Por_CopyBreakdown(
                p_company, (SELECT array_agg(a.id ORDER BY a.id) FROM Tmp_Por_Added a),
                (SELECT array_agg(a.patch ORDER BY a.id) FROM Tmp_Por_Added a),
                (SELECT array_agg(a.RNProduct ORDER BY a.id) FROM Tmp_Por_Added a), p_object, p_kind, p_method);
        END IF;
        DROP TABLE Tmp_Por_Added;
    ELSIF p_type = 2 THEN
        UPDATE Tbl_Por_NewProductTree c SET ConSumption = p_consumption, Overheadtime = coalesce(p_overhead, 0)
          FROM Tmp_Por_Occurrence o
         WHERE c.Company = p_company AND c.Parent = o.id AND c.RNObject = p_object AND c.KindOfService = p_kind;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        IF p_project IS NOT NULL THEN
            UPDATE Tbl_Por_NewProductTree c SET RNProject = p_project
              FROM Tmp_Por_Occurrence o
             WHERE c.Company = p_company AND (c.id = o.id OR c.Parent = o.id)
               AND coalesce(o.RNProject, 0) <> p_project;
        END IF;
    ELSIF p_type = 3 THEN
        DELETE FROM Tbl_Por_NewProductTree c
         USING Tmp_Por_Occurrence o
         WHERE c.Company = p_company
           AND (c.patch = o.patch OR c.patch LIKE replace(o.patch, '_', '\_') || '\_%');
        GET DIAGNOSTICS v_rows = ROW_COUNT;
    ELSIF p_type = 4 THEN
        DELETE FROM Tbl_Por_NewProductTree c
         USING Tmp_Por_Occurrence o
          JOIN Tbl_Por_NewProductTree n ON n.Company = p_company AND n.Parent = o.id
         WHERE n.RNObject = p_object AND n.KindOfService = p_kind AND c.Company = p_company
           AND (c.patch = n.patch OR c.patch LIKE replace(n.patch, '_', '\_') || '\_%');
        GET DIAGNOSTICS v_rows = ROW_COUNT;
    ELSIF p_type NOT IN (1, 2, 3, 4) THEN
        RAISE EXCEPTION 'unknown tree change %', p_type USING ERRCODE = 'invalid_parameter_value';
    END IF;
    DROP TABLE Tmp_Por_Occurrence;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_UpdateNodeTree(integer, integer, integer, integer, integer, integer, integer,
                                                 numeric, integer, integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_UpdateNodeTree(integer, integer, integer, integer, integer, integer, integer,
                                                    numeric, integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_UpdateNodeTree IS
    'Adds, changes or removes a component of a product''s breakdown in every tree that uses it. Called by the product tree window (TDm_Por_ProductTree::UpdateNodeTree).';

-- The sale documents' amounts right 3341 stands under the shop's sale forms (3180), where the grant of a sales
-- clerk (the rights of «فروش و حسابداری فروش») does not reach. Its twin under the sales processes gives the same
-- sight (Sal.Fun_ShowsSaleAmounts accepts either); the users who hold 3341 keep it.
SELECT Main.SP_AddRights('[[3342, 3071, "مشاهده مبالغ اسناد فروش", null]]'::jsonb);
